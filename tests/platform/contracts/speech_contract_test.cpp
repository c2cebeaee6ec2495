/*
 * Runs one set of speech checks on the espeak-ng, speech-dispatcher and scripted voices through
 * the typed test suite, naming each case after its side. Each test drives the voice through the
 * Speech interface that side.speech() returns, and uses the side to let speech be heard
 * (hearAMoment, hearToTheEnd) and to read back the level and rate at which the voice now speaks. A
 * side's hearToTheEnd is true only once the end has woken whatever the game would be waiting on.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/side_names.h"
#include "platform/contracts/speech_sides.h"

namespace tinselor {
namespace {

using testing::EspeakSide;
using testing::ScriptedSide;
using testing::SpeechdSide;

// The tests that silence or interrupt it count on this text still being spoken after one
// hearAMoment.
const std::string kLongText = "This is a long announcement that goes on and on about nothing in particular.";

template <class Side>
class SpeechContract : public ::testing::Test {
protected:
    // A side that cannot run, such as speech-dispatcher when no voice could be created, fails here
    // before any test body uses its speech().
    void SetUp() override { ASSERT_TRUE(side.available()); }
    Side side;
};

using Sides = ::testing::Types<EspeakSide, SpeechdSide, ScriptedSide>;
TYPED_TEST_SUITE(SpeechContract, Sides, testing::SideNames);

TYPED_TEST(SpeechContract, SpeaksUntilItsEndWhichWakesThePump) {
    Speech& speech = this->side.speech();
    EXPECT_FALSE(speech.speaking());
    ASSERT_TRUE(speech.speak("Level two", false));
    EXPECT_TRUE(speech.speaking());
    // A moment of hearing must not reach the end of even a two-word text.
    this->side.hearAMoment();
    EXPECT_TRUE(speech.speaking());
    EXPECT_TRUE(this->side.hearToTheEnd());
    EXPECT_FALSE(speech.speaking());

    // The voice must take a new text after an end, not only the first one.
    ASSERT_TRUE(speech.speak("Level three", false));
    EXPECT_TRUE(speech.speaking()) << "it speaks again after an end";
    EXPECT_TRUE(this->side.hearToTheEnd());
}

TYPED_TEST(SpeechContract, SilenceEndsSpeechAtOnceAndForGood) {
    Speech& speech = this->side.speech();
    ASSERT_TRUE(speech.speak(kLongText, false));
    this->side.hearAMoment();
    speech.silence();
    EXPECT_FALSE(speech.speaking());
    this->side.hearAMoment();
    EXPECT_FALSE(speech.speaking());
    // Silencing again, with nothing being said, must leave the voice silent.
    speech.silence();
    EXPECT_FALSE(speech.speaking()) << "silencing a silent voice";
}

TYPED_TEST(SpeechContract, AnInterruptingTextCutsOffWhatIsSaidAndIsHeardToItsEnd) {
    Speech& speech = this->side.speech();
    ASSERT_TRUE(speech.speak(kLongText, false));
    this->side.hearAMoment();
    // The second argument asks for what is being said to be cut off rather than queued after it.
    ASSERT_TRUE(speech.speak("Stop.", true));
    EXPECT_TRUE(speech.speaking());
    EXPECT_TRUE(this->side.hearToTheEnd());
    EXPECT_FALSE(speech.speaking());
}

TYPED_TEST(SpeechContract, VolumeAndRateTakeEffectWithinTheirRanges) {
    struct Case {
        int32_t asked, kept;
    };
    // Volume in hundredths of a dB, -10000 .. 0; rate in percent, -50 .. 100.
    const Case volumes[] = {{-30000, -10000}, {-10000, -10000}, {-2500, -2500}, {-600, -600}, {0, 0}, {500, 0}};
    // Out-of-range values are kept at the nearest bound: a volume of 500 reads back as 0 and a
    // rate of 250 as 100.
    const Case rates[] = {{-500, -50}, {-50, -50}, {-20, -20}, {0, 0}, {30, 30}, {100, 100}, {250, 100}};
    Speech& speech = this->side.speech();
    for (const Case& c : volumes) {
        speech.setVolume(c.asked);
        // Each setting is read back through a text spoken after it, since the sides report what
        // the voice speaks at; interrupting cuts off the text before.
        ASSERT_TRUE(speech.speak("Volume", true));
        EXPECT_EQ(this->side.volumeSpoken(), c.kept) << "volume " << c.asked;
    }
    for (const Case& c : rates) {
        speech.setRate(c.asked);
        ASSERT_TRUE(speech.speak("Rate", true));
        EXPECT_EQ(this->side.rateSpoken(), c.kept) << "rate " << c.asked;
    }
    // Leaves nothing being said when the side is torn down.
    speech.silence();
}

}  // namespace
}  // namespace tinselor
