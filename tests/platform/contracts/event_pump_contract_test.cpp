#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/contracts/pump_sides.h"
#include "platform/contracts/side_names.h"

namespace tinselor {
namespace {

using testing::SdlPumpSide;
using testing::SimPumpSide;

struct KeyLog : InputSink {
    std::vector<std::string> seen;
    void onKeyDown(int16_t code, int16_t shift) override {
        seen.push_back("down " + std::to_string(code) + " " + std::to_string(shift));
    }
    void onKeyUp(int16_t code, int16_t shift) override {
        seen.push_back("up " + std::to_string(code) + " " + std::to_string(shift));
    }
    void onCloseRequested() override { seen.push_back("close"); }
};

template <class Side>
class EventPumpContract : public ::testing::Test {
protected:
    void SetUp() override {
        if (!side.unavailable().empty()) GTEST_SKIP() << "SDL video cannot start here: " << side.unavailable();
        side.pump().setInputSink(&keys);
    }

    // Moves the clock on a millisecond at a time, letting the pump deliver what falls due, as a
    // game thread that never sleeps long would see it.
    void runUntil(int64_t ms) {
        while (side.clock.nowMs() < ms) {
            side.clock.advanceTo(side.clock.nowMs() + 1);
            side.pump().yieldOnce();
        }
    }

    std::unique_ptr<Timer> timer(int intervalMs, std::function<void()> handler) {
        auto made = side.pump().createTimer();
        made->setInterval(intervalMs);
        made->setHandler(std::move(handler));
        made->setEnabled(true);
        return made;
    }

    Side side;
    KeyLog keys;
};

using Sides = ::testing::Types<SdlPumpSide, SimPumpSide>;
TYPED_TEST_SUITE(EventPumpContract, Sides, testing::SideNames);

TYPED_TEST(EventPumpContract, TicksFallOnTheGridOfTheirStartHoweverLongTheirHandlerRuns) {
    auto& clock = this->side.clock;
    this->runUntil(30);
    std::vector<int64_t> ticks;
    auto timer = this->timer(100, [&] {
        ticks.push_back(clock.nowMs());
        clock.advanceTo(clock.nowMs() + 7);  // the handler's own work
    });
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_TRUE(timer->enabled());
    this->runUntil(450);
    EXPECT_EQ(ticks, (std::vector<int64_t>{130, 230, 330, 430}));
}

TYPED_TEST(EventPumpContract, ALateTimerTicksOnceAndThenAtTheNextDeadlineOfItsGrid) {
    struct Case {
        int64_t busyFor;
        std::vector<int64_t> ticks;  // after the start
    };
    const Case cases[] = {
        {150, {150, 200, 300}},  // late by less than an interval
        {350, {350, 400, 500}},  // late by more: the ticks at 200 and 300 are skipped, not burst
        {400, {400, 500, 600}},  // exactly on a later deadline
    };
    auto& clock = this->side.clock;
    for (const Case& c : cases) {
        const int64_t start = clock.nowMs();
        std::vector<int64_t> ticks;
        auto timer = this->timer(100, [&] { ticks.push_back(clock.nowMs() - start); });
        clock.advanceTo(start + c.busyFor);  // a handler elsewhere kept the thread busy
        this->side.pump().yieldOnce();
        this->runUntil(start + c.ticks.back());
        EXPECT_EQ(ticks, c.ticks) << "busy for " << c.busyFor;
    }
}

TYPED_TEST(EventPumpContract, TimersTickInTheOrderOfTheirDeadlines) {
    auto& clock = this->side.clock;
    std::vector<std::string> order;
    auto a = this->timer(7, [&] { order.push_back("a" + std::to_string(clock.nowMs())); });
    auto b = this->timer(11, [&] { order.push_back("b" + std::to_string(clock.nowMs())); });
    auto c = this->timer(17, [&] { order.push_back("c" + std::to_string(clock.nowMs())); });
    this->runUntil(35);
    EXPECT_EQ(order, (std::vector<std::string>{"a7", "b11", "a14", "c17", "a21", "b22", "a28", "b33", "c34", "a35"}));

    // All overdue at once: each ticks once, the earliest deadline first, whatever the order the
    // timers were made in.
    a.reset();
    b.reset();
    c.reset();
    order.clear();
    auto x = this->timer(30, [&] { order.push_back("x"); });
    auto y = this->timer(20, [&] { order.push_back("y"); });
    auto z = this->timer(10, [&] { order.push_back("z"); });
    clock.advanceTo(100);
    this->side.pump().yieldOnce();
    EXPECT_EQ(order, (std::vector<std::string>{"z", "y", "x"}));
}

TYPED_TEST(EventPumpContract, AStoppedOrDestroyedTimerNeverTicks) {
    int stopped = 0, selfStopping = 0, destroyed = 0, kept = 0;
    auto stoppedTimer = this->timer(10, [&] { ++stopped; });
    std::unique_ptr<Timer> selfStoppingTimer;
    selfStoppingTimer = this->timer(10, [&] {
        ++selfStopping;
        selfStoppingTimer->setEnabled(false);
    });
    auto destroyedTimer = this->timer(10, [&] { ++destroyed; });
    auto keptTimer = this->timer(10, [&] { ++kept; });
    this->runUntil(5);
    stoppedTimer->setEnabled(false);
    destroyedTimer.reset();
    this->runUntil(100);
    EXPECT_FALSE(stoppedTimer->enabled());
    EXPECT_FALSE(selfStoppingTimer->enabled());
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(selfStopping, 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(kept, 10);
}

TYPED_TEST(EventPumpContract, EnablingOrChangingTheIntervalRestartsTheCount) {
    auto& clock = this->side.clock;
    std::vector<int64_t> ticks;
    auto timer = this->timer(100, [&] { ticks.push_back(clock.nowMs()); });
    this->runUntil(60);
    timer->setEnabled(false);
    timer->setEnabled(true);
    this->runUntil(170);
    timer->setInterval(50);
    this->runUntil(330);
    EXPECT_EQ(ticks, (std::vector<int64_t>{160, 220, 270, 320}));
}

TYPED_TEST(EventPumpContract, ATimerDoesNotTickInsideItsOwnHandler) {
    auto& clock = this->side.clock;
    int depth = 0, deepest = 0;
    std::vector<int64_t> ticks;
    auto timer = this->timer(100, [&] {
        ticks.push_back(clock.nowMs());
        deepest = std::max(deepest, ++depth);
        if (ticks.size() == 1) this->runUntil(1000);  // a long wait inside the tick
        --depth;
    });
    this->runUntil(1200);
    EXPECT_EQ(deepest, 1);
    // The deadlines that fell due inside the long tick are skipped, the grid kept.
    EXPECT_EQ(ticks, (std::vector<int64_t>{100, 1100, 1200}));
}

// Made all at once, as in one millisecond: each call ends with a key press, so a loop that reads
// the last key after every call misses none.
TYPED_TEST(EventPumpContract, KeysAndACloseRequestArriveInTheOrderMadeAPressACall) {
    this->side.press(1);
    this->side.release(1);
    this->side.press(2);
    this->side.requestClose();
    this->side.press(3);
    std::vector<std::vector<std::string>> perCall;
    for (int call = 0; call < 4; ++call) {
        const size_t before = this->keys.seen.size();
        this->side.pump().yieldOnce();
        perCall.emplace_back(this->keys.seen.begin() + static_cast<std::ptrdiff_t>(before), this->keys.seen.end());
    }
    EXPECT_EQ(perCall, (std::vector<std::vector<std::string>>{
                           {"down 49 0"}, {"up 49 0", "down 50 0"}, {"close", "down 51 0"}, {}}));
}

TYPED_TEST(EventPumpContract, EachWaitDeliversOneOfTheKeysPressedTogether) {
    this->side.press(1);
    this->side.press(2);
    this->side.pump().wait();
    EXPECT_EQ(this->keys.seen, std::vector<std::string>{"down 49 0"});
    this->side.pump().wait();
    EXPECT_EQ(this->keys.seen, (std::vector<std::string>{"down 49 0", "down 50 0"}));
}

TYPED_TEST(EventPumpContract, ABorrowedKeyboardGoesBackToItsOwner) {
    KeyLog dialog;
    EXPECT_EQ(this->side.pump().setInputSink(&dialog), &this->keys);
    this->side.press(1);
    this->side.pump().yieldOnce();
    EXPECT_EQ(this->side.pump().setInputSink(&this->keys), &dialog);
    this->side.press(2);
    this->side.pump().yieldOnce();
    EXPECT_EQ(dialog.seen, std::vector<std::string>{"down 49 0"});
    EXPECT_EQ(this->keys.seen, std::vector<std::string>{"down 50 0"});
}

TYPED_TEST(EventPumpContract, AWaitEndsWithAKeyThatIsPending) {
    this->side.press(4);
    while (this->keys.seen.empty()) this->side.pump().wait();
    EXPECT_EQ(this->keys.seen, std::vector<std::string>{"down 52 0"});
}

TYPED_TEST(EventPumpContract, AWaitEndsWhenASoundPlayedOnceEnds) {
    // As the game waits for a prompt: no key and no timer, only the sound's end can end it.
    auto voice = this->side.soundEndingSoon();
    while (voice->playing()) this->side.pump().wait();
    EXPECT_FALSE(this->side.rescued()) << "the sound's end did not wake the pump";
    EXPECT_EQ(voice->positionFrames(), 0);
}

}  // namespace
}  // namespace tinselor
