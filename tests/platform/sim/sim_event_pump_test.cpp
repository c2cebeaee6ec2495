#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sim/sim_failure.h"
#include "platform/sim/sim_event_pump.h"

namespace tinselor::sim {
namespace {

struct KeyLog : InputSink {
    std::vector<std::string> seen;
    void onKeyDown(int16_t code, int16_t) override { seen.push_back("down " + std::to_string(code)); }
    void onKeyUp(int16_t code, int16_t) override { seen.push_back("up " + std::to_string(code)); }
    void onCloseRequested() override { seen.push_back("close"); }
};

TEST(SimEventPump, AWaitThatNothingCanEndFailsWithAClearMessage) {
    VirtualClock clock;
    SimEventPump pump(clock, 60'000);
    pump.whenPlays("menu/main1.wav", 13);
    try {
        pump.wait();
        FAIL() << "the wait returned";
    } catch (const SimFailure& failure) {
        EXPECT_THAT(failure.what(), ::testing::HasSubstr("waits for ever"));
        EXPECT_THAT(failure.what(), ::testing::HasSubstr("menu/main1.wav"));
    }
}

TEST(SimEventPump, AWaitPastTheBudgetFails) {
    VirtualClock clock;
    SimEventPump pump(clock, 1000);
    auto timer = pump.createTimer();
    timer->setInterval(400);
    timer->setEnabled(true);
    int ticks = 0;
    timer->setHandler([&] { ++ticks; });
    EXPECT_THROW(
        for (;;) pump.wait(), SimFailure);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(clock.nowMs(), 800);
}

TEST(SimEventPump, JumpsTheClockToEachScriptedKeyAndTakesCuesInOrder) {
    VirtualClock clock;
    SimEventPump pump(clock, 60'000);
    KeyLog log;
    pump.setInputSink(&log);
    pump.whenPlays("b.wav", 2);
    pump.whenPlays("a.wav", 1, 0, 100);
    pump.notePlay("a.wav");  // not its turn yet: the cue for b comes first
    pump.notePlay("b.wav");
    pump.notePlay("a.wav");
    pump.pressAt(50, 3, 0, 10);
    while (log.seen.size() < 6) pump.wait();
    EXPECT_THAT(log.seen, ::testing::ElementsAre("down 2", "up 2", "down 3", "up 3", "down 1", "up 1"));
    EXPECT_EQ(clock.nowMs(), 130);
    EXPECT_EQ(pump.cuesLeft(), 0u);
}

TEST(SimEventPump, ATimerKeepsItsDeadlinesHoweverLongItsHandlerRuns) {
    VirtualClock clock;
    SimEventPump pump(clock, 60'000);
    auto timer = pump.createTimer();
    std::vector<int64_t> ticks;
    timer->setHandler([&] {
        ticks.push_back(clock.nowMs());
        clock.advanceTo(clock.nowMs() + 7);  // the handler's own work
    });
    timer->setInterval(100);
    timer->setEnabled(true);
    while (ticks.size() < 4) pump.wait();
    EXPECT_THAT(ticks, ::testing::ElementsAre(100, 200, 300, 400));
}

TEST(SimEventPump, ALateTimerTicksOnceAndThenAtTheNextDeadlineOfItsGrid) {
    struct Case {
        int64_t busyUntil;
        std::vector<int64_t> ticks;
    };
    const Case cases[] = {
        {150, {150, 200, 300}},  // late by less than an interval
        {350, {350, 400, 500}},  // late by more: the ticks at 200 and 300 are skipped, not burst
        {400, {400, 500, 600}},  // exactly on a later deadline
    };
    for (const Case& c : cases) {
        VirtualClock clock;
        SimEventPump pump(clock, 60'000);
        auto timer = pump.createTimer();
        std::vector<int64_t> ticks;
        timer->setHandler([&] { ticks.push_back(clock.nowMs()); });
        timer->setInterval(100);
        timer->setEnabled(true);
        clock.advanceTo(c.busyUntil);  // a handler elsewhere kept the thread busy
        pump.yieldOnce();
        while (ticks.size() < 3) pump.wait();
        EXPECT_EQ(ticks, c.ticks) << "busy until " << c.busyUntil;
    }
}

TEST(SimEventPump, ATimerDoesNotTickInsideItsOwnHandler) {
    VirtualClock clock;
    SimEventPump pump(clock, 60'000);
    auto timer = pump.createTimer();
    int depth = 0, deepest = 0, ticks = 0;
    timer->setHandler([&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        if (ticks == 1) {
            while (clock.nowMs() < 1000) pump.wait();  // a long wait inside the tick
        }
        --depth;
    });
    timer->setInterval(100);
    timer->setEnabled(true);
    pump.wait();
    EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace tinselor::sim
