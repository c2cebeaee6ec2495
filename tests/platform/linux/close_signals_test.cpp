#include "platform/linux/close_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace tinselor {
namespace {

// Each case runs in a child process of its own: the signals are blocked there in every thread,
// which the test program's own threads (audio, speech) are not.
class CloseSignalsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Exits 0 when the signal came through as one close request, 1 when it never did.
[[noreturn]] void signalAndWaitForTheClose(int signal, bool sendTwice) {
    CloseSignals::blockInThisAndLaterThreads();
    std::mutex mutex;
    std::condition_variable arrived;
    int requests = 0;
    CloseSignals watcher([&] {
        std::lock_guard lock(mutex);
        ++requests;
        arrived.notify_one();
    });
    ::kill(::getpid(), signal);
    {
        std::unique_lock lock(mutex);
        if (!arrived.wait_for(lock, std::chrono::seconds(10), [&] { return requests > 0; })) std::_Exit(1);
    }
    if (sendTwice) {
        ::kill(::getpid(), signal);
        std::this_thread::sleep_for(std::chrono::seconds(10));
        std::_Exit(2);  // the second signal should have ended the process by now
    }
    std::_Exit(requests == 1 ? 0 : 3);
}

TEST_P(CloseSignalsTest, TheFirstSignalAsksTheGameToCloseInsteadOfKillingIt) {
    EXPECT_EXIT(signalAndWaitForTheClose(GetParam(), false), ::testing::ExitedWithCode(0), "");
}

TEST_P(CloseSignalsTest, ASecondSignalEndsAGameThatDidNotCloseAtOnce) {
    EXPECT_EXIT(signalAndWaitForTheClose(GetParam(), true), ::testing::ExitedWithCode(128 + GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(TermIntAndHangUp, CloseSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(CloseSignals, StopsItsWatcherWhenDestroyed) {
    EXPECT_EXIT(
        {
            CloseSignals::blockInThisAndLaterThreads();
            {
                CloseSignals watcher([] { std::_Exit(1); });
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tinselor
