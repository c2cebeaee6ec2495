/*
 * Tests that FallbackSpeech sends text to a chosen voice and, once that voice fails or is lost,
 * gets a replacement from a factory, which speaks a notice first and then the text still owed.
 * Each test holds a reference to the chosen ScriptedSpeech before handing it over, so it can
 * script faults and read what that voice spoke. The fixture's factory records each voice it builds
 * in fallback and fallbacksMade, so tests can check whether a fallback was made, and when. All
 * voices share one virtual clock, so time passes only when a test moves it.
 */
#include "platform/fallback_speech.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sim/scripted_speech.h"

namespace tinselor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests compare the fallback's first spoken line to this notice.
const std::string kNotice = "Speaking with the built-in voice.";

// The fallback is made by the speech under test and owned by it; the test keeps a window on it.
class FallbackSpeechTest : public ::testing::Test {
protected:
    // The chosen voice may be null. The lambda is called only when FallbackSpeech needs a
    // replacement, and what it returns goes to FallbackSpeech, not to the test.
    std::unique_ptr<FallbackSpeech> make(std::unique_ptr<sim::ScriptedSpeech> chosenVoice) {
        return std::make_unique<FallbackSpeech>(
            std::move(chosenVoice),
            [this] {
                // Counting calls separates a fallback made only on first need from one never made.
                ++fallbacksMade;
                auto voice = std::make_unique<sim::ScriptedSpeech>(clock);
                // Take a raw view before the unique_ptr is returned, so the test can still read
                // what the fallback spoke.
                fallback = voice.get();
                return voice;
            },
            kNotice);
    }

    // Shared by every voice in a test, so each message's end is measured on the same timeline.
    sim::VirtualClock clock;
    sim::ScriptedSpeech* fallback = nullptr;
    int fallbacksMade = 0;
};

TEST_F(FallbackSpeechTest, TheChosenVoiceSpeaksWhileItAnswersAndNoFallbackIsMade) {
    auto owned = std::make_unique<sim::ScriptedSpeech>(clock);
    // The reference stays usable after the move because the object itself is not moved, only its
    // owner.
    sim::ScriptedSpeech& chosen = *owned;
    auto speech = make(std::move(owned));
    ASSERT_TRUE(speech->speak("one", false));
    EXPECT_TRUE(speech->speaking());
    speech->silence();
    EXPECT_FALSE(speech->speaking());
    EXPECT_THAT(chosen.spoken(), ElementsAre("one"));
    EXPECT_EQ(fallbacksMade, 0);
    EXPECT_FALSE(speech->fellBack());
}

TEST_F(FallbackSpeechTest, ALostVoiceIsReplacedAndTheChangeIsSaidBeforeTheText) {
    auto owned = std::make_unique<sim::ScriptedSpeech>(clock);
    sim::ScriptedSpeech& chosen = *owned;
    auto speech = make(std::move(owned));
    ASSERT_TRUE(speech->speak("one", false));
    // The first message never ends and every later speak fails, so the next speak is what forces
    // the switch.
    chosen.neverEndFromNowOn();
    chosen.failFromNowOn();

    ASSERT_TRUE(speech->speak("two", true));
    ASSERT_TRUE(speech->speak("three", false));

    EXPECT_TRUE(speech->fellBack());
    ASSERT_NE(fallback, nullptr);
    EXPECT_THAT(fallback->spoken(), ElementsAre(kNotice, "two", "three"));
    // The change and the text are both heard: the text waits behind the notice, not over it.
    EXPECT_EQ(fallback->nextEndMs(), sim::ScriptedSpeech::durationMs(kNotice));
    EXPECT_EQ(fallbacksMade, 1);
    // A wait on speech now follows the voice that speaks, not the lost one's unended message.
    clock.advanceTo(60'000);
    EXPECT_FALSE(speech->speaking());
}

TEST_F(FallbackSpeechTest, AVoiceLostMidSpeechHandsOverWhatItHadNotFinishedAfterTheNotice) {
    struct Step {
        std::string text;
        bool interrupt;
        int64_t thenMs;  // heard for so long before the next step
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Texts the lost voice had not finished, which the fallback must speak, in this order,
        // right after the notice.
        std::vector<std::string> owed;
    };
    // Ten ms past the end of "heard", so that text is finished and must not be handed over.
    const int64_t heardToItsEnd = sim::ScriptedSpeech::durationMs("heard") + 10;
    // In "after an interrupt" the interrupt drops "cut", so only "one" and "two" are owed; in "a
    // queue" both queued texts are owed.
    const Case cases[] = {
        {"the one text", {{"one", false, 10}}, {"one"}},
        {"a queue", {{"one", false, 0}, {"two", false, 10}}, {"one", "two"}},
        {"after an interrupt", {{"cut", false, 10}, {"one", true, 0}, {"two", false, 10}}, {"one", "two"}},
        {"after a text heard to its end", {{"heard", false, heardToItsEnd}, {"one", false, 10}}, {"one"}},
    };
    for (const Case& c : cases) {
        // Reset, so a pointer left from the previous case cannot pass the checks below.
        fallback = nullptr;
        auto owned = std::make_unique<sim::ScriptedSpeech>(clock);
        sim::ScriptedSpeech& chosen = *owned;
        auto speech = make(std::move(owned));
        for (const Step& step : c.steps) {
            ASSERT_TRUE(speech->speak(step.text, step.interrupt)) << c.name;
            clock.advanceTo(clock.nowMs() + step.thenMs);
        }
        // No further speak follows, so the handover must already show through speaking(),
        // fellBack() and what the fallback spoke.
        chosen.loseFromNowOn();

        EXPECT_TRUE(speech->speaking()) << c.name << ": the wait goes on with the fallback";
        EXPECT_TRUE(speech->fellBack()) << c.name;
        ASSERT_NE(fallback, nullptr) << c.name;
        std::vector<std::string> expected{kNotice};
        expected.insert(expected.end(), c.owed.begin(), c.owed.end());
        EXPECT_EQ(fallback->spoken(), expected) << c.name;
    }
}

TEST_F(FallbackSpeechTest, AVoiceLostWhileSilentSaysTheNoticeOnlyWithTheNextText) {
    auto owned = std::make_unique<sim::ScriptedSpeech>(clock);
    sim::ScriptedSpeech& chosen = *owned;
    auto speech = make(std::move(owned));
    ASSERT_TRUE(speech->speak("one", false));
    speech->silence();
    chosen.loseFromNowOn();
    EXPECT_FALSE(speech->speaking());
    // A fallback may already exist here, but if it does it must have said nothing yet, not even
    // the notice.
    EXPECT_TRUE(fallback == nullptr || fallback->spoken().empty());

    ASSERT_TRUE(speech->speak("two", false));
    ASSERT_NE(fallback, nullptr);
    EXPECT_THAT(fallback->spoken(), ElementsAre(kNotice, "two"));
}

TEST_F(FallbackSpeechTest, WithNoChosenVoiceTheFallbackSpeaksFromTheFirstTextAndSaysSoFirst) {
    // With no chosen voice, fellBack() is true at once, yet the factory waits until text arrives.
    auto speech = make(nullptr);
    EXPECT_TRUE(speech->fellBack());
    EXPECT_FALSE(speech->speaking());
    EXPECT_EQ(fallbacksMade, 0) << "made only when first needed";

    ASSERT_TRUE(speech->speak("Welcome", false));
    ASSERT_NE(fallback, nullptr);
    EXPECT_THAT(fallback->spoken(), ElementsAre(kNotice, "Welcome"));
}

TEST_F(FallbackSpeechTest, WhenTheFallbackCannotSpeakEitherTheCallerIsTold) {
    auto owned = std::make_unique<sim::ScriptedSpeech>(clock);
    // The chosen voice fails from the start, so the first speak already makes the fallback that
    // the test then fails too.
    owned->failFromNowOn();
    auto speech = make(std::move(owned));
    ASSERT_TRUE(speech->speak("text", false));
    fallback->failFromNowOn();
    EXPECT_FALSE(speech->speak("more", false));
}

}  // namespace
}  // namespace tinselor
