#include "platform/web/web_speech.h"

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/web/page_records.h"
#include "platform/web/web_event_pump.h"
#include "support/mixer_audio.h"

namespace tinselor {
namespace {

using testing::lastSpoken;
using testing::ManualClock;
using testing::textsIn;

// The stand-in worker (voice_worker_standin.js) renders 100 samples a character at 22050 Hz, heard
// as 200 frames a character at the mixer's rate.
int framesOf(const std::string& text) { return static_cast<int>(text.size()) * 200; }

int workersStarted() { return MAIN_THREAD_EM_ASM_INT({ return tinselorVoiceStandIn.started; }); }

class WebSpeechTest : public ::testing::Test {
protected:
    // Each test's page starts with no voice worker and nothing said, as a new visit does.
    void SetUp() override {
        MAIN_THREAD_EM_ASM({
            delete Module.tinselorVoice;
            delete Module.embeddedVoiceTexts;
            delete Module.browserVoiceTexts;
            tinselorVoiceStandIn.started = 0;
            tinselorVoiceStandIn.fail = false;
        });
    }

    // Renders `frames` frames of the mixer; the loudest sample heard.
    int hear(int frames) {
        int loudest = 0;
        for (int16_t sample : audio.render(frames)) loudest = std::max(loudest, std::abs(int{sample}));
        return loudest;
    }

    ManualClock clock;
    web::WebEventPump pump{clock};
    testing::MixerAudio audio;
};

TEST_F(WebSpeechTest, TheEmbeddedVoiceIsHeardThroughTheMixerAndTheLiveRegionGetsTheTextToo) {
    web::WebSpeech speech(clock, pump, audio, false);
    EXPECT_EQ(workersStarted(), 0);  // nothing is loaded for a player who is never spoken to
    ASSERT_TRUE(speech.speak("Five gifts", true));
    EXPECT_EQ(lastSpoken(), "Five gifts");
    EXPECT_EQ(lastSpoken("embeddedVoiceTexts"), "Five gifts");
    EXPECT_EQ(textsIn("browserVoiceTexts"), 0);
    EXPECT_TRUE(speech.speaking());

    EXPECT_GT(hear(framesOf("Five gifts") - 1), 10000);
    EXPECT_TRUE(speech.speaking());
    hear(1);
    EXPECT_FALSE(speech.speaking());
    EXPECT_EQ(audio.endsHeard(), 1);
    EXPECT_EQ(workersStarted(), 1);
}

TEST_F(WebSpeechTest, QueuedTextsFollowOneAnotherAndAnInterruptionStartsAfresh) {
    web::WebSpeech speech(clock, pump, audio, false);
    speech.speak("one", true);
    hear(100);
    speech.speak("two three", false);
    hear(framesOf("one") - 100 + framesOf("two three") - 1);
    EXPECT_TRUE(speech.speaking());
    hear(1);
    EXPECT_FALSE(speech.speaking());

    speech.speak("a long sentence", true);
    hear(100);
    speech.speak("b", true);
    hear(framesOf("b") - 1);
    EXPECT_TRUE(speech.speaking());
    hear(1);
    EXPECT_FALSE(speech.speaking());
    speech.speak("a long sentence", true);
    speech.silence();
    EXPECT_FALSE(speech.speaking());
    hear(200);  // the 3 ms it takes to fade out without a click
    EXPECT_EQ(hear(100), 0);
    EXPECT_EQ(workersStarted(), 1);
}

// Any other voice would talk over the screen reader reading the live region.
TEST_F(WebSpeechTest, TheScreenReadersVoiceIsTheLiveRegionAloneAndTheTextsKeepTheReadingPace) {
    web::WebSpeech speech(clock, pump, audio, true);
    speech.speak("Options", true);
    EXPECT_EQ(lastSpoken(), "Options");
    EXPECT_EQ(textsIn("browserVoiceTexts"), 0);
    EXPECT_EQ(textsIn("embeddedVoiceTexts"), 0);
    EXPECT_TRUE(audio.voices().empty());
    clock.now += web::LiveRegionSpeech::readingMs("Options", 0) - 1;
    EXPECT_TRUE(speech.speaking());
    clock.now += 1;
    EXPECT_FALSE(speech.speaking());

    EXPECT_TRUE(speech.useDesktopVoice(false));
    speech.speak("Main menu", true);
    EXPECT_EQ(lastSpoken("embeddedVoiceTexts"), "Main menu");
    EXPECT_EQ(textsIn("browserVoiceTexts"), 0);
    EXPECT_EQ(audio.voices().size(), 1u);
}

TEST_F(WebSpeechTest, AVoiceWorkerThatCannotBeHadLeavesTheTextsToTheBrowsersVoiceAtTheLiveRegionsPace) {
    MAIN_THREAD_EM_ASM({ tinselorVoiceStandIn.fail = true; });
    web::WebSpeech speech(clock, pump, audio, false);
    EXPECT_TRUE(speech.speak("Score 120", true));
    EXPECT_EQ(lastSpoken(), "Score 120");
    EXPECT_EQ(lastSpoken("browserVoiceTexts"), "Score 120");
    EXPECT_TRUE(audio.voices().empty());
    clock.now += web::LiveRegionSpeech::readingMs("Score 120", 0) - 1;
    EXPECT_TRUE(speech.speaking());
    clock.now += 1;
    EXPECT_FALSE(speech.speaking());

    // Given up: the next text does not wait for the worker again.
    const int asked = textsIn("embeddedVoiceTexts");
    speech.speak("Level 2", true);
    EXPECT_EQ(lastSpoken(), "Level 2");
    EXPECT_EQ(lastSpoken("browserVoiceTexts"), "Level 2");
    EXPECT_EQ(textsIn("embeddedVoiceTexts"), asked);
}

}  // namespace
}  // namespace tinselor
