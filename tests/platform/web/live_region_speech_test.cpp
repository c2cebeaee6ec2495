#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/web/live_region_speech.h"
#include "platform/web/web_event_pump.h"

namespace tinselor {
namespace {

struct ManualClock : Clock {
    int64_t now = 1000;
    int64_t nowMs() const override { return now; }
    CalendarTime calendarNow() const override { return {}; }
};

// The last text the page's live region (or, for "browserVoiceTexts", the browser's own voice) was
// given, from the main thread's record of them.
std::string lastSpoken(const char* record = "spokenTexts") {
    char* text = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT(
        {
            var texts = Module[UTF8ToString($0)] || [];
            var last = texts.length ? texts[texts.length - 1] : "";
            var length = lengthBytesUTF8(last) + 1;
            var at = _malloc(length);
            stringToUTF8(last, at, length);
            return at;
        },
        record));
    std::string copy = text;
    free(text);
    return copy;
}

class LiveRegionSpeechTest : public ::testing::Test {
protected:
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

TEST_F(LiveRegionSpeechTest, TheBrowsersVoiceSpeaksOnlyForAPlayerWhoChoseIt) {
    speech.speak("Options", true);
    EXPECT_EQ(lastSpoken("browserVoiceTexts"), "Options");
    EXPECT_TRUE(speech.useDesktopVoice(true));  // the player's screen reader alone
    speech.speak("Speech rate 10 percent", true);
    EXPECT_EQ(lastSpoken(), "Speech rate 10 percent");
    EXPECT_EQ(lastSpoken("browserVoiceTexts"), "Options");
    EXPECT_TRUE(speech.useDesktopVoice(false));
    speech.speak("This is the embedded voice.", true);
    EXPECT_EQ(lastSpoken("browserVoiceTexts"), "This is the embedded voice.");
}

TEST_F(LiveRegionSpeechTest, ItSpeaksForTheTimeReadingTakesAndATimerTickEndsIt) {
    const std::string text = "You caught twelve gifts";
    const int64_t reading = web::LiveRegionSpeech::readingMs(text, 0);
    speech.speak(text, true);
    EXPECT_TRUE(speech.speaking());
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
    speech.speak("five", false);
    clock.now += first + second - 1;
    EXPECT_TRUE(speech.speaking());
    clock.now += 1;
    EXPECT_FALSE(speech.speaking());

    speech.speak("one two three four", true);
    speech.speak("five", true);
    clock.now += second;
    EXPECT_FALSE(speech.speaking());
    speech.speak("one two three four", true);
    speech.silence();
    EXPECT_FALSE(speech.speaking());
}

TEST_F(LiveRegionSpeechTest, AFasterRateReadsSoonerAndEveryTextTakesSomeTime) {
    const std::string text = "The board of the hardest level";
    EXPECT_LT(web::LiveRegionSpeech::readingMs(text, 100), web::LiveRegionSpeech::readingMs(text, 0));
    EXPECT_GT(web::LiveRegionSpeech::readingMs(text, -50), web::LiveRegionSpeech::readingMs(text, 0));
    EXPECT_GT(web::LiveRegionSpeech::readingMs("", 100), 0);
}

}  // namespace
}  // namespace tinselor
