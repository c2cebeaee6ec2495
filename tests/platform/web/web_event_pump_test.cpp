#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/steady_clock.h"
#include "platform/web/web_event_pump.h"

namespace tinselor {
namespace {

struct Log : InputSink {
    std::vector<std::string> seen;
    std::function<void()> onFirstKey;
    void onKeyDown(int16_t code, int16_t shift) override {
        seen.push_back("down " + std::to_string(code) + " " + std::to_string(shift));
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
    EXPECT_GE(clock.nowMs() - start, 60);
}

TEST_F(WebEventPumpTest, AHandlersNestedWaitTakesWhatFollowsInOrderAndNothingTwice) {
    // A dialog opened by a key runs its own loop; the keys after it go to that loop, once each.
    log.onFirstKey = [this] {
        while (log.seen.size() < 3) pump.wait();
    };
    pump.keyDown(13, 0);
    pump.keyDown(65, 0);
    pump.keyDown(66, 0);
    pump.keyDown(67, 0);
    pump.yieldOnce();
    pump.yieldOnce();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"down 13 0", "down 65 0", "down 66 0", "down 67 0"}));
}

TEST_F(WebEventPumpTest, YieldOnceDeliversOnlyWhatWasQueuedWhenItWasCalled) {
    struct Echo : InputSink {
        web::WebEventPump* pump = nullptr;
        int keys = 0;
        void onKeyDown(int16_t code, int16_t) override {
            ++keys;
            pump->keyDown(code, 0);  // a page that never stops sending
        }
        void onKeyUp(int16_t, int16_t) override {}
        void onCloseRequested() override {}
    } echo;
    echo.pump = &pump;
    pump.setInputSink(&echo);
    pump.keyDown(1, 0);
    pump.keyDown(2, 0);
    pump.yieldOnce();
    EXPECT_EQ(echo.keys, 2);
}

}  // namespace
}  // namespace tinselor
