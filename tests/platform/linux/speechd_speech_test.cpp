#include "platform/linux/speechd_speech.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_speech_dispatcher.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/wake_counter.h"

namespace tinselor {
namespace {

using ::testing::ElementsAre;
using testing::FakeSpeechDispatcher;
using testing::ScopedEnv;
using testing::TempDir;
using testing::WakeCounter;

class SpeechdSpeechTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(speech, nullptr); }

    TempDir dir;
    FakeSpeechDispatcher server{dir.file("speechd.sock").string()};
    ScopedEnv address{"SPEECHD_ADDRESS", server.address()};
    WakeCounter wakes;
    std::unique_ptr<SpeechdSpeech> speech = SpeechdSpeech::create(wakes.callback());
};

TEST_F(SpeechdSpeechTest, SpeaksUntilTheServerSaysTheMessageEndedAndThenWakesThePump) {
    ASSERT_TRUE(speech->speak("Level two", false));
    EXPECT_TRUE(speech->speaking());
    EXPECT_THAT(server.messages(), ElementsAre("Level two"));

    server.finishCurrent();
    ASSERT_TRUE(wakes.waitFor(1));
    EXPECT_FALSE(speech->speaking());
}

TEST_F(SpeechdSpeechTest, QueuedTextsKeepItSpeakingUntilTheLastEnds) {
    ASSERT_TRUE(speech->speak("one", false));
    ASSERT_TRUE(speech->speak("two", false));
    EXPECT_EQ(server.cancels(), 0);

    server.finishCurrent();
    ASSERT_TRUE(wakes.waitFor(1));
    EXPECT_TRUE(speech->speaking());

    server.finishCurrent();
    ASSERT_TRUE(wakes.waitFor(2));
    EXPECT_FALSE(speech->speaking());
}

TEST_F(SpeechdSpeechTest, InterruptCancelsFirstAndALateCancelNoticeChangesNothing) {
    ASSERT_TRUE(speech->speak("a long sentence", false));
    ASSERT_TRUE(speech->speak("and a queued one", false));
    ASSERT_TRUE(speech->speak("Game over", true));
    EXPECT_EQ(server.cancels(), 1);
    EXPECT_THAT(server.messages(), ElementsAre("a long sentence", "and a queued one", "Game over"));

    // The cancelled message's notice arrives after the new one was said.
    ASSERT_TRUE(wakes.waitFor(1));
    EXPECT_TRUE(speech->speaking());

    server.finishCurrent();
    ASSERT_TRUE(wakes.waitFor(2));
    EXPECT_FALSE(speech->speaking());
}

TEST_F(SpeechdSpeechTest, SilenceEndsSpeechAtOnceEvenWhenQueuedMessagesGoUnreported) {
    ASSERT_TRUE(speech->speak("one", false));
    ASSERT_TRUE(speech->speak("two", false));
    speech->silence();
    EXPECT_FALSE(speech->speaking());
    EXPECT_EQ(server.cancels(), 1);
}

TEST_F(SpeechdSpeechTest, TextsWithLineBreaksAndLeadingDotsArriveIntact) {
    ASSERT_TRUE(speech->speak("first line\r\n.second line", false));
    EXPECT_THAT(server.messages(), ElementsAre("first line\n.second line"));
}

// The volume and rate on the server's scales are checked beside the other voices, in the contract
// suite.
TEST_F(SpeechdSpeechTest, IsTheDesktopsVoiceAndNoOther) {
    EXPECT_TRUE(speech->useDesktopVoice(true));
    EXPECT_FALSE(speech->useDesktopVoice(false));
}

TEST(SpeechdSpeechAbsent, CreateGivesNothingWhenNoServerListens) {
    TempDir dir;
    ScopedEnv address{"SPEECHD_ADDRESS", "unix_socket:" + dir.file("nobody.sock").string()};
    WakeCounter wakes;
    EXPECT_EQ(SpeechdSpeech::create(wakes.callback()), nullptr);
}

}  // namespace
}  // namespace tinselor
