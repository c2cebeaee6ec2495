/*
 * Tests the simulated event pump, which runs on a virtual clock with a budget in milliseconds.
 * When nothing can end a wait(), it throws SimFailure naming what is awaited. It also throws once
 * a wait would pass the budget. Scripted keys and cues tied to played sounds jump the clock and
 * are taken strictly in the order they were scripted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sim/sim_event_pump.h"
#include "platform/sim/sim_failure.h"

namespace tinselor::sim {
namespace {

// Logs each key event as text, so the order of downs and ups can be compared.
struct KeyLog : InputSink {
    std::vector<std::string> seen;
    void onKeyDown(int16_t code, int16_t) override { seen.push_back("down " + std::to_string(code)); }
    void onKeyUp(int16_t code, int16_t) override { seen.push_back("up " + std::to_string(code)); }
    void onCloseRequested() override { seen.push_back("close"); }
};

TEST(SimEventPump, AWaitThatNothingCanEndFailsWithAClearMessage) {
    VirtualClock clock;
    SimEventPump pump(clock, 60'000);
    // A cue waits for a sound that is never played, and there is no timer or key, so nothing can
    // end the wait.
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
    // The interval is 400 and the budget 1000. Ticks fire at 400 and 800, and the next tick at
    // 1200 lies past the budget, so wait throws and the clock stays at 800.
    EXPECT_THROW(for (;;) pump.wait(), SimFailure);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(clock.nowMs(), 800);
}

TEST(SimEventPump, JumpsTheClockToEachScriptedKeyAndTakesCuesInOrder) {
    VirtualClock clock;
    SimEventPump pump(clock, 60'000);
    KeyLog log;
    pump.setInputSink(&log);
    // Cues queue in the order given, so b.wav's cue must be taken before a.wav's.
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

}  // namespace
}  // namespace tinselor::sim
