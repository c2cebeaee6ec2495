#include "platform/linux/speechd_speech.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "support/case_names.h"
#include "support/eventually.h"
#include "support/fake_speech_dispatcher.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/wake_counter.h"

namespace tinselor {
namespace {

using ::testing::ElementsAre;
using testing::eventually;
using testing::FakeSpeechDispatcher;
using testing::ScopedEnv;
using testing::TempDir;
using testing::WakeCounter;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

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
    ASSERT_TRUE(server.awaitLastMessage("Level two"));
    EXPECT_THAT(server.messages(), ElementsAre("Level two"));

    server.finishCurrent();
    ASSERT_TRUE(wakes.waitFor(1));
    EXPECT_FALSE(speech->speaking());
    EXPECT_FALSE(speech->lost());
}

TEST_F(SpeechdSpeechTest, QueuedTextsKeepItSpeakingUntilTheLastEnds) {
    ASSERT_TRUE(speech->speak("one", false));
    ASSERT_TRUE(speech->speak("two", false));
    ASSERT_TRUE(server.awaitLastMessage("two"));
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
    ASSERT_TRUE(server.awaitLastMessage("and a queued one"));
    ASSERT_TRUE(speech->speak("Game over", true));
    ASSERT_TRUE(server.awaitLastMessage("Game over"));
    EXPECT_EQ(server.cancels(), 1);
    EXPECT_THAT(server.messages(), ElementsAre("a long sentence", "and a queued one", "Game over"));

    // The cancelled message's notice arrives after the new one was said.
    ASSERT_TRUE(wakes.waitFor(1));
    EXPECT_TRUE(speech->speaking());

    server.finishCurrent();
    ASSERT_TRUE(wakes.waitFor(2));
    EXPECT_FALSE(speech->speaking());
}

TEST_F(SpeechdSpeechTest, SilenceEndsSpeechAtOnceAndTextsNotYetSentAreNeverSent) {
    ASSERT_TRUE(speech->speak("one", false));
    ASSERT_TRUE(server.awaitLastMessage("one"));
    ASSERT_TRUE(speech->speak("two", false));
    speech->silence();
    EXPECT_FALSE(speech->speaking());
    EXPECT_TRUE(eventually([&] { return server.cancels() == 1; }));
    speech->silence();
    EXPECT_FALSE(speech->speaking());

    ASSERT_TRUE(speech->speak("three", false));
    ASSERT_TRUE(server.awaitLastMessage("three"));
    // "two" may have gone out before the cancel, never after it.
    const auto heard = server.messages();
    EXPECT_TRUE(heard == (std::vector<std::string>{"one", "three"}) ||
                heard == (std::vector<std::string>{"one", "two", "three"}))
        << ::testing::PrintToString(heard);
    EXPECT_EQ(server.cancels(), 1) << "silencing a silent voice asks nothing of the daemon";
}

TEST_F(SpeechdSpeechTest, TextsWithLineBreaksAndLeadingDotsArriveIntact) {
    ASSERT_TRUE(speech->speak("first line\r\n.second line", false));
    ASSERT_TRUE(server.awaitLastMessage("first line\n.second line"));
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

// A daemon that stops answering, at each step of the conversation. libspeechd would wait for it
// for ever; the game must not: no call on the voice may hold its caller, the voice is found lost
// once a deadline has passed (and the pump woken to hear of it), and it can be let go at once.
struct Fault {
    const char* name;
    const char* hangFrom;  // the first command the daemon never answers; null: it answers
    std::function<void(SpeechdSpeech&, FakeSpeechDispatcher&)> act;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class SpeechdFaultTest : public ::testing::TestWithParam<Fault> {};

constexpr SpeechdSpeech::Deadlines kQuick{500ms, 300ms, 100ms};
// Far below any deadline of libspeechd's, which has none: a call that waited for the daemon would
// take until the test's end.
constexpr auto kNoWait = 250ms;

TEST_P(SpeechdFaultTest, NoCallWaitsForTheDaemonAndItIsGivenUpAfterADeadline) {
    const Fault& fault = GetParam();
    TempDir dir;
    FakeSpeechDispatcher server(dir.file("speechd.sock").string());
    if (fault.hangFrom) server.hangFrom(fault.hangFrom);
    ScopedEnv address{"SPEECHD_ADDRESS", server.address()};
    WakeCounter wakes;

    auto start = Clock::now();
    std::unique_ptr<SpeechdSpeech> speech = SpeechdSpeech::create(wakes.callback(), kQuick);
    ASSERT_NE(speech, nullptr) << "a daemon that listens is not absent";
    EXPECT_LT(Clock::now() - start, kQuick.firstAnswer + kNoWait);

    start = Clock::now();
    fault.act(*speech, server);
    EXPECT_LT(Clock::now() - start - server.awaited(), kNoWait) << "the calls alone, not the test's waits for the server";

    const auto lostAt = Clock::now();
    ASSERT_TRUE(eventually([&] { return speech->lost(); })) << "heard: " << ::testing::PrintToString(server.lines());
    EXPECT_LT(Clock::now() - lostAt, kQuick.connect + 2s);
    EXPECT_TRUE(wakes.waitFor(1)) << "nothing woke the game to hear of it";
    EXPECT_FALSE(speech->speaking());
    EXPECT_FALSE(speech->speak("Anyone there?", false)) << "a lost voice refuses texts";

    // A voice that waited on the daemon to be let go would wait until the test's end; joining its
    // thread can take a busy machine a good part of a second.
    start = Clock::now();
    speech.reset();
    EXPECT_LT(Clock::now() - start, 3s);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SpeechdFaultTest,
    ::testing::Values(
        Fault{"silent", "",
              [](SpeechdSpeech& speech, FakeSpeechDispatcher&) {
                  speech.setRate(20);
                  EXPECT_TRUE(speech.speak("Hello", false)) << "taken while the connection is under way";
                  EXPECT_TRUE(speech.speaking());
              }},
        Fault{"stalls after the handshake", "SPEAK",
              [](SpeechdSpeech& speech, FakeSpeechDispatcher&) {
                  EXPECT_TRUE(speech.speak("Hello", false));
                  EXPECT_TRUE(speech.speak("there", false));
              }},
        Fault{"stalls on a cancel", "CANCEL",
              [](SpeechdSpeech& speech, FakeSpeechDispatcher& server) {
                  EXPECT_TRUE(speech.speak("Hello", false));
                  ASSERT_TRUE(server.awaitLastMessage("Hello"));
                  EXPECT_TRUE(speech.speak("Stop", true));
                  speech.silence();
              }},
        Fault{"never ends a message", nullptr,
              [](SpeechdSpeech& speech, FakeSpeechDispatcher& server) {
                  EXPECT_TRUE(speech.speak("Hello", false));
                  ASSERT_TRUE(server.awaitLastMessage("Hello"));
                  EXPECT_TRUE(speech.speaking());
                  // What the game's wait for the end does once its time limit has passed.
                  speech.giveUp();
              }},
        Fault{"dies", nullptr,
              [](SpeechdSpeech& speech, FakeSpeechDispatcher& server) {
                  EXPECT_TRUE(speech.speak("Hello", false));
                  ASSERT_TRUE(server.awaitLastMessage("Hello"));
                  server.die();
                  EXPECT_TRUE(speech.speak("Again", false));
              }}),
    testing::CaseNames());

TEST(SpeechdSpeechHealthy, AnswersWithinTheDeadlinesAreNeverTakenForAFault) {
    TempDir dir;
    FakeSpeechDispatcher server(dir.file("speechd.sock").string());
    ScopedEnv address{"SPEECHD_ADDRESS", server.address()};
    WakeCounter wakes;
    std::unique_ptr<SpeechdSpeech> speech = SpeechdSpeech::create(wakes.callback(), kQuick);
    ASSERT_NE(speech, nullptr);
    for (int round = 0; round < 2; ++round) {
        const std::string text = "round " + std::to_string(round);
        ASSERT_TRUE(speech->speak(text, true));
        ASSERT_TRUE(server.awaitLastMessage(text));
        // Longer than every deadline: a message may take as long as it likes to be spoken.
        std::this_thread::sleep_for(kQuick.connect + 100ms);
        EXPECT_TRUE(speech->speaking()) << round;
        EXPECT_FALSE(speech->lost()) << round;
    }
}

}  // namespace
}  // namespace tinselor
