/*
 * Tests waitForSpeech and the limit it is given by speechTimeLimitMs. The wait turns the pump
 * until the voice stops speaking, or gives up at the limit and silences the voice. A scripted
 * voice runs on the pump's virtual clock.
 */
#include "platform/speech_wait.h"

#include <gtest/gtest.h>

#include "platform/sim/scripted_speech.h"
#include "platform/sim/sim_event_pump.h"

namespace tinselor {
namespace {

struct KeyLog : InputSink {
    std::vector<int16_t> keys;
    void onKeyDown(int16_t code, int16_t) override { keys.push_back(code); }
    void onKeyUp(int16_t, int16_t) override {}
    void onCloseRequested() override {}
};

class SpeechWaitTest : public ::testing::Test {
protected:
    SpeechWaitTest() {
        // Tells the pump when the voice will next end, so a wait has a time to jump the clock to.
        pump.addWakeSource([this] { return voice.nextEndMs(); });
        pump.setInputSink(&keys);
    }

    sim::VirtualClock clock;
    // One hour of budget, well above the five-minute cap on any limit tested below.
    sim::SimEventPump pump{clock, 60 * 60 * 1000};
    sim::ScriptedSpeech voice{clock};
    KeyLog keys;
};

TEST_F(SpeechWaitTest, AVoiceThatEndsIsWaitedForToItsEndWithKeysDeliveredMeanwhile) {
    const std::string text = "position 1. 0 points.";
    // The key falls before the speech ends, so it must reach the sink during the wait.
    pump.pressAt(200, 40);
    ASSERT_TRUE(voice.speak(text, false));
    EXPECT_TRUE(waitForSpeech(pump, voice, text));
    // The clock stops exactly at the scripted duration, not at the limit.
    EXPECT_EQ(clock.nowMs(), sim::ScriptedSpeech::durationMs(text));
    EXPECT_EQ(keys.keys, std::vector<int16_t>{40});
}

TEST_F(SpeechWaitTest, AVoiceThatNeverEndsIsGivenUpOnAtTheLimitAndSilenced) {
    const std::string text = "Use your arrows to view scores.";
    // Only the time limit can end this wait.
    voice.neverEndFromNowOn();
    ASSERT_TRUE(voice.speak(text, false));
    EXPECT_FALSE(waitForSpeech(pump, voice, text));
    // Giving up happens exactly at the limit: false is returned with the clock at
    // speechTimeLimitMs.
    EXPECT_EQ(clock.nowMs(), speechTimeLimitMs(text));
    EXPECT_FALSE(voice.speaking()) << "the next text must not queue behind one that never ends";
}

TEST(SpeechTimeLimit, OutlastsTheSlowestVoiceYetStaysBoundedForAnyText) {
    // espeak-ng at its slowest, 80 words a minute, speaks about eight characters a second.
    for (const size_t length : {1u, 20u, 120u, 1000u}) {
        // Texts of 1 to 1000 characters. For length 120 the limit must exceed 1000 + 120 * 1000 /
        // 8 = 16000 ms.
        const std::string text(length, 'a');
        EXPECT_GT(speechTimeLimitMs(text), 1000 + static_cast<int64_t>(length) * 1000 / 8) << length;
    }
    // Even 50 million characters are capped at 5 * 60 * 1000 = 300000 ms.
    EXPECT_LE(speechTimeLimitMs(std::string(50'000'000, 'a')), 5 * 60 * 1000);
}

}  // namespace
}  // namespace tinselor
