/*
 * Drives SdlEventPump through SDL's own event queue under the dummy video driver and records, as
 * text, each call that reaches the InputSink. The fixture builds the pump on a steady clock, shows
 * a window, empties the queue and sets the sink; tests then push SDL events and call yieldOnce()
 * or wait(). waitUntil puts a time limit on waiting by using one of the pump's own timers. The
 * tests cover key and text translation, nested waits, yields that end, exceptions from handlers,
 * timer schedules, and waking or closing from other threads.
 */
#include "platform/linux/sdl_event_pump.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/sdl_window.h"
#include "platform/steady_clock.h"

namespace tinselor {
namespace {

// onDown runs inside the key handler, so a test can make the pump re-enter from the middle of a
// delivery.
struct RecordingSink : InputSink {
    std::vector<std::string> seen;
    std::function<void(int16_t)> onDown;

    void onKeyDown(int16_t code, int16_t shift) override {
        seen.push_back("down " + std::to_string(code) + " " + std::to_string(shift));
        if (onDown) onDown(code);
    }
    void onKeyUp(int16_t code, int16_t shift) override {
        seen.push_back("up " + std::to_string(code) + " " + std::to_string(shift));
    }
    void onTextInput(const std::string& utf8) override { seen.push_back("text " + utf8); }
    void onCloseRequested() override { seen.push_back("close"); }
};

// The ASSERT here only returns from this helper, so a failed push marks the test as failed but the
// test body keeps running.
void pushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// SDL's scancodes run from 1 to 9 and then 0, so 0 has its own scancode while digit d uses
// SDL_SCANCODE_1 + d - 1; for example, 3 gives SDL_SCANCODE_3. The keycode is the ASCII digit, so
// '1' is recorded as 49.
void pushDigit(int digit) {
    pushKey(SDL_KEYDOWN, SDLK_0 + digit,
            digit == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + digit - 1));
}

class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No display is needed; a developer may still pick another driver.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        pump_ = std::make_unique<SdlEventPump>(clock_);
        try {
            window_ = std::make_unique<SdlWindow>();
        } catch (const std::exception& e) {
            // Skipping from SetUp also skips the test body, on machines where no video driver
            // starts.
            GTEST_SKIP() << "SDL video cannot start here: " << e.what();
        }
        window_->show("Form1");
        // Showing the window queues events of its own; flushing them leaves only the events each
        // test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pump_->setInputSink(&sink_);
    }

    // Waits the way the game does, with a time limit so that a pump that never wakes fails
    // the test instead of hanging it.
    bool waitUntil(const std::function<bool()>& done, int limitMs = 5000) {
        // The timer's handler sets timedOut after limitMs, which ends the loop below even if
        // done() never becomes true.
        auto guard = pump_->createTimer();
        bool timedOut = false;
        guard->setInterval(limitMs);
        guard->setHandler([&] { timedOut = true; });
        guard->setEnabled(true);
        while (!done() && !timedOut) pump_->wait();
        return !timedOut;
    }

    SteadyClock clock_;
    std::unique_ptr<SdlEventPump> pump_;
    std::unique_ptr<SdlWindow> window_;
    RecordingSink sink_;
};

TEST_F(SdlEventPumpTest, KeysTextAndCloseArriveInOrderAsVirtualKeys) {
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_NONE, true);  // auto-repeat
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
    ASSERT_EQ(SDL_PushEvent(&text), 1) << SDL_GetError();
    pushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    pushKey(SDL_KEYDOWN, SDLK_APPLICATION, SDL_SCANCODE_APPLICATION);  // no code: dropped
    pushKey(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    pushKey(SDL_KEYDOWN, SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_LCTRL);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    // A single yield delivers every event already in the queue. The repeated key gives a second
    // "down", the application key has no code and is dropped, and holding control gives shift 2.
    pump_->yieldOnce();

    EXPECT_EQ(sink_.seen, (std::vector<std::string>{"down 65 0", "down 65 0", "text é", "up 65 0", "down 17 2",
                                                    "down 38 2", "close"}));
}

TEST_F(SdlEventPumpTest, EventsTakenByANestedWaitAreDeliveredOnceAndInOrder) {
    bool sawTwo = false;
    sink_.onDown = [&](int16_t code) {
        if (code == '1') {
            // The nested wait, made inside the handler for '1', delivers '2'; '3' comes only after
            // the outer delivery continues, and no event is seen twice.
            ASSERT_TRUE(waitUntil([&] { return sawTwo; }));
        }
        if (code == '2') sawTwo = true;
    };
    pushDigit(1);
    pushDigit(2);
    pushDigit(3);

    pump_->yieldOnce();

    EXPECT_EQ(sink_.seen, (std::vector<std::string>{"down 49 0", "down 50 0", "down 51 0"}));
}

TEST_F(SdlEventPumpTest, YieldReturnsEvenWhenHandlersKeepMakingEvents) {
    int handled = 0;
    sink_.onDown = [&](int16_t) {
        // Each handled key pushes another one, so a yield that took new events as well would run a
        // thousand times; here each yield handles only the one event queued before it.
        if (++handled < 1000) pushDigit(1);
    };
    pushDigit(1);
    pump_->yieldOnce();
    EXPECT_EQ(handled, 1);
    pump_->yieldOnce();
    EXPECT_EQ(handled, 2);
}

TEST_F(SdlEventPumpTest, ExceptionsFromHandlersLeaveThePumpAndLaterEventsWait) {
    sink_.onDown = [](int16_t code) {
        if (code == '1') throw std::runtime_error("game over");
    };
    pushDigit(1);
    pushDigit(2);
    // The exception leaves yieldOnce while '2' is still queued, and the next yield delivers it.
    EXPECT_THROW(pump_->yieldOnce(), std::runtime_error);
    pump_->yieldOnce();
    EXPECT_EQ(sink_.seen, (std::vector<std::string>{"down 49 0", "down 50 0"}));

    auto timer = pump_->createTimer();
    int ticks = 0;
    timer->setInterval(10);
    timer->setHandler([&] {
        if (++ticks == 1) throw std::runtime_error("from a tick");
    });
    timer->setEnabled(true);
    // The loop can only end by the tick's exception; the later waitUntil then shows the timer is
    // still enabled and ticks again.
    EXPECT_THROW(while (true) pump_->wait(), std::runtime_error);
    EXPECT_TRUE(waitUntil([&] { return ticks == 2; })) << "the timer stopped after its handler threw";
}

TEST_F(SdlEventPumpTest, TimersTickOnTimeAndOnlyOnceAfterAStall) {
    using namespace std::chrono;
    auto timer = pump_->createTimer();
    std::vector<int64_t> ticks;
    timer->setInterval(40);
    timer->setHandler([&] { ticks.push_back(clock_.nowMs()); });
    const int64_t start = clock_.nowMs();
    timer->setEnabled(true);

    ASSERT_TRUE(waitUntil([&] { return ticks.size() == 3; }));
    for (size_t n = 0; n < ticks.size(); ++n) {
        // Tick n is due at start + 40·(n+1); 200 ms of slack allows for a loaded machine.
        const int64_t deadline = start + 40 * static_cast<int64_t>(n + 1);
        EXPECT_GE(ticks[n], deadline) << "tick " << n + 1 << " came early";
        EXPECT_LT(ticks[n], deadline + 200) << "tick " << n + 1 << " came far too late";
    }

    // The game thread was busy for many intervals: one tick, not a burst.
    std::this_thread::sleep_for(milliseconds(300));
    ticks.clear();
    pump_->yieldOnce();
    pump_->yieldOnce();
    ASSERT_EQ(ticks.size(), 1u);
    const int64_t afterStall = ticks[0];
    ASSERT_TRUE(waitUntil([&] { return ticks.size() == 2; }));
    // Ticks stay on the grid from start; for example, a tick after the stall at 370 ms gives
    // 370/40 = 9, so the next deadline is start + 400.
    const int64_t nextDeadline = start + ((afterStall - start) / 40 + 1) * 40;
    EXPECT_GE(ticks[1], nextDeadline) << "the tick after a stall must wait for the next deadline of its grid";
    EXPECT_LT(ticks[1], nextDeadline + 200) << "the tick after a stall came far too late";
}

TEST_F(SdlEventPumpTest, WakeFromAnotherThreadEndsAWaitWithNoTimerRunning) {
    std::atomic<bool> done{false};
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done = true;
        pump_->wake();
    });
    // No timer at all, so only wake() should end this wait; a watchdog pushes an event of its
    // own instead of hanging the test if wake() does not.
    std::mutex mutex;
    std::condition_variable finished;
    bool returned = false;
    std::atomic<bool> rescued{false};
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // If the main loop returns within five seconds, the watchdog does nothing; if not, its
        // pushed event ends the wait and the test fails instead of hanging.
        if (finished.wait_for(lock, std::chrono::seconds(5), [&] { return returned; })) return;
        rescued = true;
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    });
    while (!done) pump_->wait();
    {
        std::lock_guard lock(mutex);
        returned = true;
    }
    finished.notify_one();
    waker.join();
    watchdog.join();
    EXPECT_FALSE(rescued) << "wake() did not end the wait";
}

TEST_F(SdlEventPumpTest, ACloseRequestedFromAnotherThreadReachesTheSinkAsAWindowClose) {
    std::thread requester([&] { pump_->requestClose(); });
    requester.join();
    // The close requested from another thread is delivered by the game thread's wait, and nothing
    // else is recorded.
    EXPECT_TRUE(waitUntil([&] { return !sink_.seen.empty(); }));
    EXPECT_EQ(sink_.seen, std::vector<std::string>{"close"});
}

TEST_F(SdlEventPumpTest, ManyWakesDoNotFillTheQueueAndCrowdOutKeys) {
    // SDL's queue holds 65535 events; every wake() taking a place would fill it.
    std::thread other([&] {
        for (int i = 0; i < 100000; ++i) pump_->wake();
    });
    other.join();
    // pushDigit asserts that the push succeeded, which it could not do if the wakes had filled the
    // queue; the wakes themselves reach the sink as nothing.
    pushDigit(7);
    pump_->yieldOnce();
    EXPECT_EQ(sink_.seen, std::vector<std::string>{"down 55 0"});
}

}  // namespace
}  // namespace tinselor
