/*
 * Checks that losing window focus pauses a game under way and that regaining it is announced,
 * while focus changes outside a game or during a player's own pause say nothing. GameTable drives
 * a running game on the simulated clock: focus changes are queued on the pump at times after
 * now(), runFor advances the clock, and place() reports where the form is. pitches snapshots the
 * playback frequency of each active square's sound, so two equal snapshots show nothing moved
 * while paused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_table.h"
#include "platform/keys.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;

// Maps each active square to the frequency its slot sound plays at; it requires a loaded sound for
// every active square.
std::map<int32_t, int32_t> pitches(const GameTable& table) {
    std::map<int32_t, int32_t> rates;
    for (int32_t square : table.activeSquares()) rates[square] = table.form.sounds.slotSound[square]->GetFrequency();
    return rates;
}

TEST(WindowFocus, AGameUnderWayPausesWhileTheWindowIsAwayAndSaysSoWhenItIsBack) {
    GameTable table(1);
    table.firstGiftSquare();
    auto& pump = table.game.sim.pump;
    // Focus goes 10 ms ahead, so running 20 ms is enough for the pause to take hold.
    pump.focusAt(table.now() + 10, false);
    table.runFor(20);
    EXPECT_EQ(table.form.place(), Place::Paused);
    EXPECT_TRUE(table.playing("pause.wav"));
    const auto frozen = pitches(table);
    table.runFor(5000);
    EXPECT_EQ(pitches(table), frozen) << "nothing falls while the player is away";
    // Nothing is announced while the window is still away; the notice waits for focus to come
    // back.
    EXPECT_TRUE(table.events(Op::Play, "help/focusback.wav").empty()) << "nothing is said to an empty room";

    pump.focusAt(table.now() + 10, true);
    table.runFor(20);
    EXPECT_EQ(table.events(Op::Play, "help/focusback.wav").size(), 1u);
    // Focus returning does not resume the game; only the pause key does.
    EXPECT_EQ(table.form.place(), Place::Paused) << "only the pause key plays on";
    table.press(vk::P);
    EXPECT_EQ(table.form.place(), Place::Game);
}

TEST(WindowFocus, AwayDuringAReportPausesAsSoonAsTheReportEnds) {
    GameTable table(1);
    table.firstGiftSquare();
    auto& pump = table.game.sim.pump;
    // The focus loss falls 50 ms ahead, while the report is still playing inside the key handler.
    pump.focusAt(table.now() + 50, false);
    table.press(vk::S);  // the report plays to its end inside the key handler
    EXPECT_EQ(table.form.place(), Place::Game) << "the report ended while the window was away";
    // The pause happens on the next run of the loop after the report, not during it.
    table.runFor(100);
    EXPECT_EQ(table.form.place(), Place::Paused);
    pump.focusAt(table.now() + 10, true);
    table.runFor(20);
    EXPECT_EQ(table.events(Op::Play, "help/focusback.wav").size(), 1u);
}

TEST(WindowFocus, OutsideAGameNothingPausesAndNothingIsSaid) {
    SimGame game;
    game.sim.pump.focusAt(100, false);
    game.sim.pump.focusAt(200, true);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_THAT(game.played(), ::testing::ElementsAre("intro.mp3", "menu/menu.wav", "menu/mainintro.wav",
                                                      "menu/main1.wav"));
}

TEST(WindowFocus, APlayerWhoPausedThemselvesIsNotToldOfTheWindow) {
    GameTable table(1);
    // The player pauses before the window goes away, so the focus loss and return change nothing
    // and nothing is said.
    table.press(vk::P);
    table.game.sim.pump.focusAt(table.now() + 10, false);
    table.game.sim.pump.focusAt(table.now() + 500, true);
    table.runFor(600);
    EXPECT_TRUE(table.events(Op::Play, "help/focusback.wav").empty());
    EXPECT_EQ(table.form.place(), Place::Paused);
}

}  // namespace
}  // namespace tinselor::testing
