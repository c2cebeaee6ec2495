/*
 * Checks a worker that runs posted calls one at a time away from the caller, each under a
 * deadline. Calls run in order and close runs one last call, waiting for it only within a grace. A
 * call that returns false or outlives its deadline makes the worker report one failure through its
 * callback and drop every later call; once closed, nothing more is reported.
 */
#include "platform/linux/deadline_worker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

#include "support/wake_counter.h"

namespace tinselor {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ::testing::ElementsAre;

// Calls that record their turn; `release` lets a held one return.
class Log {
public:
    // The call appends its number under the lock, since it runs on the worker's thread while the
    // test reads order() on its own, and returns answered as its result.
    DeadlineWorker::Call records(int number, bool answered = true) {
        return [this, number, answered] {
            std::lock_guard hold(lock_);
            order_.push_back(number);
            return answered;
        };
    }
    std::vector<int> order() {
        std::lock_guard hold(lock_);
        return order_;
    }

private:
    std::mutex lock_;
    std::vector<int> order_;
};

TEST(DeadlineWorker, RunsCallsInOrderAwayFromTheCallerAndClosesWithTheLastOne) {
    Log log;
    testing::WakeCounter failures;
    DeadlineWorker worker(failures.callback());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Blocks until released, up to 10 s, so calls 1 to 3 stay queued and the log is still empty
    // once post has returned.
    worker.post([released] { return released.wait_for(10s) == std::future_status::ready; }, 10s);
    for (int number = 1; number <= 3; ++number) worker.post(log.records(number), 10s);
    EXPECT_TRUE(log.order().empty()) << "the caller was not held, and the calls wait their turn";
    release.set_value();
    // With 5 s of grace, close runs 99 after 1 to 3 and returns true.
    EXPECT_TRUE(worker.close(log.records(99), 5s));
    EXPECT_THAT(log.order(), ElementsAre(1, 2, 3, 99));
    EXPECT_EQ(failures.count(), 0);
    EXPECT_FALSE(worker.failed());
}

TEST(DeadlineWorker, ACallThatFailsOrOverrunsEndsItOnceAndDropsTheRest) {
    for (const bool overruns : {false, true}) {
        Log log;
        testing::WakeCounter failures;
        DeadlineWorker worker(failures.callback());
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        worker.post(log.records(1), 10s);
        // With a 100 ms deadline the blocking call overruns; otherwise call 2 answers false.
        // Either way 3 and the later 4 are dropped.
        if (overruns)
            worker.post([released] { return released.wait_for(30s) == std::future_status::ready; }, 100ms);
        else
            worker.post(log.records(2, false), 10s);
        worker.post(log.records(3), 10s);
        ASSERT_TRUE(failures.waitFor(1)) << overruns;
        EXPECT_TRUE(worker.failed());
        worker.post(log.records(4), 10s);

        const auto closing = Clock::now();
        // A call stuck past its deadline is not waited for beyond the grace.
        EXPECT_EQ(worker.close(log.records(99), 100ms), !overruns) << overruns;
        EXPECT_LT(Clock::now() - closing, 2s);
        if (overruns) {
            release.set_value();
            // Waits up to 5 s for 99 to run once the stuck call is released.
            for (int tries = 0; tries < 500 && log.order().size() < 2; ++tries) std::this_thread::sleep_for(10ms);
        }
        // The closing call still lets go of the peer, on the thread left behind once it returns.
        const std::vector<int> expected = overruns ? std::vector<int>{1, 99} : std::vector<int>{1, 2, 99};
        EXPECT_EQ(log.order(), expected) << overruns;
        EXPECT_EQ(failures.count(), 1) << overruns;
    }
}

TEST(DeadlineWorker, NoFailureIsReportedOnceClosed) {
    testing::WakeCounter failures;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        DeadlineWorker worker(failures.callback());
        std::atomic<bool> started{false};
        worker.post(
            [released, &started] {
                started = true;
                released.wait_for(10s);
                return false;
            },
            100ms);
        while (!started) std::this_thread::sleep_for(1ms);
        // No closing call and no grace: close returns false while the call runs, and though the
        // call later returns false past its deadline, no failure may follow.
        EXPECT_FALSE(worker.close(nullptr, 0ms));
    }
    release.set_value();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(failures.count(), 0);
}

}  // namespace
}  // namespace tinselor
