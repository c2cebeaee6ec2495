/*
 * Tests speech for the web page. Every text goes to a page live region. Texts also go to the
 * browser's voice, but only while useDesktopVoice(true) is in force. Speaking is timed on a
 * hand-driven clock from readingMs for the text and rate: queued texts add their times, while an
 * interruption restarts the count from the new text alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/web/live_region_speech.h"
#include "platform/web/page_records.h"
#include "platform/web/web_event_pump.h"

namespace tinselor {
namespace {

using testing::lastSpoken;
using testing::ManualClock;

class LiveRegionSpeechTest : public ::testing::Test {
protected:
    // One clock is shared by the pump and the speech, and advanced by hand through now.
    ManualClock clock;
    web::WebEventPump pump{clock};
    web::LiveRegionSpeech speech{clock, pump};
};

TEST_F(LiveRegionSpeechTest, EveryTextReachesTheLiveRegion) {
    EXPECT_TRUE(speech.speak("Main menu", true));
    EXPECT_TRUE(speech.speak("Level 1, score 120", false));
    // The page takes its calls in order, so this question comes after both texts.
    EXPECT_EQ(lastSpoken(), "Level 1, score 120");
}

TEST_F(LiveRegionSpeechTest, TheBrowsersVoiceSpeaksOnlyForAPlayerWhoChoseTheSystemsVoice) {
    EXPECT_TRUE(speech.useDesktopVoice(true));
    speech.speak("Options", true);
    EXPECT_EQ(lastSpoken("browserVoiceTexts"), "Options");
    // Turning the system voice off also returns true. From then on texts reach only the live
    // region, so the browser voice's last text stays "Options".
    EXPECT_TRUE(speech.useDesktopVoice(false));  // the live region alone: the embedded voice is another's
    speech.speak("Speech rate 10 percent", true);
    EXPECT_EQ(lastSpoken(), "Speech rate 10 percent");
    EXPECT_EQ(lastSpoken("browserVoiceTexts"), "Options");
}

TEST_F(LiveRegionSpeechTest, ItSpeaksForTheTimeReadingTakesAndATimerTickEndsIt) {
    const std::string text = "You caught twelve gifts";
    const int64_t reading = web::LiveRegionSpeech::readingMs(text, 0);
    speech.speak(text, true);
    EXPECT_TRUE(speech.speaking());
    // One millisecond before the reading time runs out, it is still speaking.
    clock.now += reading - 1;
    pump.yieldOnce();
    EXPECT_TRUE(speech.speaking());
    clock.now += 1;
    pump.yieldOnce();
    EXPECT_FALSE(speech.speaking());
}

TEST_F(LiveRegionSpeechTest, AQueuedTextFollowsAndAnInterruptionStartsAfresh) {
    const int64_t first = web::LiveRegionSpeech::readingMs("one two three four", 0);
    const int64_t second = web::LiveRegionSpeech::readingMs("five", 0);
    speech.speak("one two three four", true);
    // A queued text starts when the first ends, so speaking lasts first + second ms in all.
    speech.speak("five", false);
    clock.now += first + second - 1;
    EXPECT_TRUE(speech.speaking());
    clock.now += 1;
    EXPECT_FALSE(speech.speaking());

    speech.speak("one two three four", true);
    // The interruption drops the first text, so only second ms are needed.
    speech.speak("five", true);
    clock.now += second;
    EXPECT_FALSE(speech.speaking());
    speech.speak("one two three four", true);
    // silence ends speech at once, without the clock moving.
    speech.silence();
    EXPECT_FALSE(speech.speaking());
}

TEST_F(LiveRegionSpeechTest, AFasterRateReadsSoonerAndEveryTextTakesSomeTime) {
    const std::string text = "The board of the hardest level";
    // At rate 100 the reading is shorter than at 0, and at -50 it is longer.
    EXPECT_LT(web::LiveRegionSpeech::readingMs(text, 100), web::LiveRegionSpeech::readingMs(text, 0));
    EXPECT_GT(web::LiveRegionSpeech::readingMs(text, -50), web::LiveRegionSpeech::readingMs(text, 0));
    // Even an empty text takes more than zero time.
    EXPECT_GT(web::LiveRegionSpeech::readingMs("", 100), 0);
}

}  // namespace
}  // namespace tinselor
