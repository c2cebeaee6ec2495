/*
 * Tests web::WebEventPump, which takes page events from any thread, queues them and hands them to
 * the InputSink on the game's thread when it calls wait() or yieldOnce(). The tests fix the order
 * of delivery. wait() must end on a wake, a due timer or an event. A handler's nested wait must
 * take the following events once each. yieldOnce() must stop after a key press and never run past
 * what was queued when it was called.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/steady_clock.h"
#include "platform/web/web_event_pump.h"

namespace tinselor {
namespace {

// Records each event as a short string; onFirstKey runs inside the first key press only.
struct Log : InputSink {
    std::vector<std::string> seen;
    std::function<void()> onFirstKey;
    void onKeyDown(int16_t code, int16_t shift) override {
        seen.push_back("down " + std::to_string(code) + " " + std::to_string(shift));
        // Cleared before it is called, so a key press delivered during its nested loop does not
        // run it again.
        if (onFirstKey) std::exchange(onFirstKey, nullptr)();
    }
    void onKeyUp(int16_t code, int16_t shift) override {
        seen.push_back("up " + std::to_string(code) + " " + std::to_string(shift));
    }
    void onTextInput(const std::string& utf8) override { seen.push_back("text " + utf8); }
    void onCloseRequested() override { seen.push_back("close"); }
    void onFocusChanged(bool focused) override { seen.push_back(focused ? "back" : "away"); }
};

class WebEventPumpTest : public ::testing::Test {
protected:
    // Each test's events go to log unless the test sets a sink of its own.
    void SetUp() override { pump.setInputSink(&log); }

    SteadyClock clock;
    web::WebEventPump pump{clock};
    Log log;
};

TEST_F(WebEventPumpTest, WhatThePageSendsFromItsThreadWakesTheGameAndArrivesInOrder) {
    std::thread page([this] {
        pump.keyDown(40, 1);
        pump.text("é");
        pump.keyUp(40, 0);
        pump.focus(false);
        pump.focus(true);
        pump.requestClose();
    });
    while (log.seen.size() < 6) pump.wait();
    // Joined only after all six events have arrived, so the page thread's calls overlap the game's
    // waits.
    page.join();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"down 40 1", "text é", "up 40 0", "away", "back", "close"}));
}

TEST_F(WebEventPumpTest, WakeFromAnotherThreadEndsAWaitWithNothingElseToCome) {
    bool woken = false;
    std::thread other([&] { pump.wake(); });
    pump.wait();  // with no timer and no key, only the wake can end it
    woken = true;
    other.join();
    EXPECT_TRUE(woken);
}

TEST_F(WebEventPumpTest, AWaitEndsWhenATimerFallsDueAndTheTickRunsInIt) {
    int ticks = 0;
    auto timer = pump.createTimer();
    timer->setHandler([&] { ++ticks; });
    timer->setInterval(20);
    timer->setEnabled(true);
    const int64_t start = clock.nowMs();
    while (ticks < 3) pump.wait();
    EXPECT_EQ(ticks, 3);
    // Three ticks at a 20 ms interval cannot fall due in less than 60 ms of the steady clock.
    EXPECT_GE(clock.nowMs() - start, 60);
}

TEST_F(WebEventPumpTest, AHandlersNestedWaitTakesWhatFollowsInOrderAndNothingTwice) {
    // A dialog opened by a key runs its own loop; the keys after it go to that loop, once each.
    log.onFirstKey = [this] {
        while (log.seen.size() < 3) pump.wait();
    };
    // All four keys are queued before any delivery. The first call delivers key 13, whose
    // handler's loop takes 65 and 66, and the following call delivers 67.
    pump.keyDown(13, 0);
    pump.keyDown(65, 0);
    pump.keyDown(66, 0);
    pump.keyDown(67, 0);
    pump.yieldOnce();
    pump.yieldOnce();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"down 13 0", "down 65 0", "down 66 0", "down 67 0"}));
}

// Sent all at once, as in one millisecond: each call ends with a key press, so a loop that reads
// the last key after every call misses none.
TEST_F(WebEventPumpTest, WhatWasSentTogetherArrivesInOrderAPressACall) {
    // A press ends a call: the key up and the close are delivered with the press that follows
    // each, and the fourth call finds nothing.
    pump.keyDown(1, 0);
    pump.keyUp(1, 0);
    pump.keyDown(2, 0);
    pump.requestClose();
    pump.keyDown(3, 0);
    std::vector<std::vector<std::string>> perCall;
    for (int call = 0; call < 4; ++call) {
        const size_t before = log.seen.size();
        pump.yieldOnce();
        perCall.emplace_back(log.seen.begin() + static_cast<std::ptrdiff_t>(before), log.seen.end());
    }
    EXPECT_EQ(perCall, (std::vector<std::vector<std::string>>{
                           {"down 1 0"}, {"up 1 0", "down 2 0"}, {"close", "down 3 0"}, {}}));
}

TEST_F(WebEventPumpTest, YieldOnceDeliversOnlyWhatWasQueuedWhenItWasCalled) {
    struct Echo : InputSink {
        web::WebEventPump* pump = nullptr;
        int focusChanges = 0;
        void onKeyDown(int16_t, int16_t) override {}
        void onKeyUp(int16_t, int16_t) override {}
        void onCloseRequested() override {}
        void onFocusChanged(bool focused) override {
            ++focusChanges;
            pump->focus(!focused);  // a page that never stops sending
        }
    } echo;
    echo.pump = &pump;
    pump.setInputSink(&echo);
    // Each delivered change queues another, so yieldOnce must stop after the two queued here or it
    // would never return.
    pump.focus(false);
    pump.focus(true);
    pump.yieldOnce();
    EXPECT_EQ(echo.focusChanges, 2);
}

}  // namespace
}  // namespace tinselor
