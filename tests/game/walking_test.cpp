/*
 * Tests walking along the row of squares 1 to 30 on a GameTable fixture. Key presses and held keys
 * move form.field.loc, drive the tmrWalk repeat timer, play step sounds and bump cues, and shift
 * the pan of falling sounds. Keys either go straight into Form_KeyDown and Form_KeyUp, or are
 * scheduled on the simulated pump and then played forward with runFor. stepTimes reads the
 * simulated audio log back, so most checks compare the moments of step sounds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_table.h"
#include "platform/keys.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;

// rfind with position 0 is a starts-with test. The times come out in the order of the audio event
// log.
std::vector<int64_t> stepTimes(const GameTable& table) {
    std::vector<int64_t> times;
    for (const auto& e : table.game.sim.audio.events()) {
        if (e.op == Op::Play && e.name.rfind("steps/", 0) == 0) times.push_back(e.atMs);
    }
    return times;
}

TEST(Walking, APressStepsAtOnceAndAHeldKeyRepeatsUntilTheEndOfTheRow) {
    for (int32_t diflev : {1, 2}) {
        GameTable table(diflev);
        // The walk repeat interval for each diflev, as the expected step times assume.
        const int64_t repeat = diflev == 1 ? 300 : 200;
        const int64_t down = table.now() + 10;
        table.game.sim.pump.keyDownAt(down, vk::Left);
        // Play starts on square 15, so 14 steps reach square 1. At diflev 1 the steps fall at
        // down, down+300, and so on up to down+3900. The key is let go at down+5200, so several
        // repeats fire against the end of the row and must stay silent.
        table.game.sim.pump.keyUpAt(down + 14 * repeat + 1000, vk::Left);
        // Runs past the release by one more repeat interval, so a stray step after the key is let
        // go would show up.
        table.runFor(15 * repeat + 1000);
        std::vector<int64_t> expected;
        for (int step = 0; step < 14; ++step) expected.push_back(down + step * repeat);
        EXPECT_EQ(stepTimes(table), expected) << "from 15 to 1, then silence at the end of the row";
        EXPECT_EQ(table.form.field.loc, 1);
        // Letting go of the key is what turns the repeat timer off.
        EXPECT_FALSE(table.form.game.tmrWalk->enabled());
        EXPECT_EQ(table.form.field.wdir, "l");
    }
}

// Form_KeyDown is called directly here, so each check sees the state right after the press, with
// no timer ticks in between.
TEST(Walking, AtTheEndOfTheRowNothingMovesAndNoStepIsHeard) {
    for (auto [start, key] : {std::pair{1, vk::Left}, std::pair{30, vk::Right}}) {
        GameTable table(1);
        table.form.field.loc = start;
        table.form.Form_KeyDown(key, 0);
        EXPECT_EQ(table.form.field.loc, start);
        EXPECT_TRUE(stepTimes(table).empty());
        EXPECT_TRUE(table.form.game.tmrWalk->enabled()) << "the repeat runs until the key is released";
        // Lets go of the key so that no repeat timer is left running when the fixture ends.
        table.form.Form_KeyUp(key, 0);
    }
}

// At diflev 2 the repeat is 200 ms. The press takes the first step onto the end square at down,
// and the first repeat at down+200 is the only one that bumps.
TEST(Walking, WalkingIntoEitherEndBumpsSoftlyOncePerPress) {
    for (auto [start, key] : {std::pair{2, vk::Left}, std::pair{29, vk::Right}}) {
        GameTable table(2);
        table.form.field.loc = start;
        const int64_t down = table.now() + 10;
        table.game.sim.pump.keyDownAt(down, key);
        table.game.sim.pump.keyUpAt(down + 1000, key);  // one step, then four repeats against the end
        table.runFor(1500);
        const auto bumps = table.events(Op::Play, "cues/bump.wav");
        ASSERT_EQ(bumps.size(), 1u) << "a held key bumps once, not at every repeat";
        EXPECT_EQ(bumps[0].atMs, down + 200);
        // The first volume set on the bump cue is the soft cue level.
        EXPECT_EQ(table.events(Op::SetVolume, "cues/bump.wav").at(0).value, Game::SoftCueVolume);

        // Two separate presses against the end add two bumps, for three in all, while still only
        // one step is heard.
        table.press(key);
        table.press(key);
        EXPECT_EQ(table.events(Op::Play, "cues/bump.wav").size(), 3u) << "every new press bumps";
        EXPECT_EQ(stepTimes(table).size(), 1u) << "a bump is not a step";
    }
}

// A second Left press while Left is held counts as keyboard auto-repeat and gives no extra step,
// so loc goes only from 15 to 14.
TEST(Walking, WhileOneWalkKeyIsHeldTheOtherIsIgnoredButItsReleaseStopsTheRepeat) {
    GameTable table(1);
    table.form.Form_KeyDown(vk::Left, 0);
    table.form.Form_KeyDown(vk::Left, 0);  // the keyboard's own repeat
    table.form.Form_KeyDown(vk::Right, 0);
    EXPECT_EQ(table.form.field.loc, 14);
    // Letting go of Right, the ignored key, still disables the repeat even though Left was never
    // released.
    table.form.Form_KeyUp(vk::Right, 0);
    EXPECT_FALSE(table.form.game.tmrWalk->enabled());
    table.runFor(1000);
    EXPECT_EQ(table.form.field.loc, 14);
    // A fresh Left press steps again, to 13. That makes two step sounds in the whole test.
    table.form.Form_KeyDown(vk::Left, 0);
    EXPECT_EQ(table.form.field.loc, 13);
    EXPECT_EQ(stepTimes(table).size(), 2u);
}

TEST(Walking, EachStepMovesEveryFallingSoundTheOtherWayAndSetsTheAlarm) {
    GameTable table(1);
    const int32_t s = table.firstGiftSquare();
    const std::string gift = table.soundOf(s);
    const int16_t towards = s < 15 ? vk::Left : vk::Right;
    const int direction = s < 15 ? -1 : 1;
    // The pan of a gift's sound is 200 times (square minus loc). For s = 18 it starts at 600 and
    // falls to 400, 200 and 0 over three Right presses. For s = 12 it starts at -600 and rises to
    // -400 after one Left press.
    int32_t expectedPan = 200 * (s - 15);
    while (table.form.field.loc != s) {
        table.press(towards);
        expectedPan -= 200 * direction;
        EXPECT_EQ(table.values(Op::SetPan, gift).back(), expectedPan);
    }
    EXPECT_EQ(expectedPan, 0);
    EXPECT_TRUE(table.playing("giftalarm.wav"));
    // One step back past the gift stops the alarm, and the pan becomes 200 times direction. For s
    // = 18 that is loc 17 and a pan of 200.
    table.press(towards == vk::Left ? vk::Right : vk::Left);
    EXPECT_FALSE(table.playing("giftalarm.wav"));
    EXPECT_EQ(table.values(Op::SetPan, gift).back(), 200 * direction);
}

// In Stopped a key does nothing. A key pressed in Game still steps, and its repeat timer stays on
// through Stopped without stepping. In Paused it steps again within one 300 ms repeat.
TEST(Walking, KeysDoNothingOutsideAGameAndTheRepeatIdlesWhileSomethingIsSpoken) {
    GameTable table(1);
    table.form.setPlace(Place::Stopped);
    table.form.Form_KeyDown(vk::Left, 0);
    EXPECT_EQ(table.form.field.loc, 15);
    table.form.setPlace(Place::Game);
    table.form.Form_KeyDown(vk::Left, 0);
    table.form.setPlace(Place::Stopped);
    table.runFor(1000);
    EXPECT_EQ(table.form.field.loc, 14);
    EXPECT_TRUE(table.form.game.tmrWalk->enabled());
    table.form.setPlace(Place::Paused);
    table.runFor(310);
    EXPECT_EQ(table.form.field.loc, 13) << "a held walk key keeps stepping in a pause";
}

}  // namespace
}  // namespace tinselor::testing
