/*
 * Tests how speech inside a game holds the rest of the game. A speaking key stops the gift alarm
 * when it is pressed, blocks with no fall steps until everything is said, then restarts the alarm
 * exactly once when the key returns; alarms turned off with R stay off. The file also covers R's
 * on/off word sharing one sound slot, the pause hum and its help, the Home and End music volume
 * tick saved to settings, and F1 during the quit question.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_table.h"
#include "platform/keys.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;
using ::testing::IsEmpty;

// The player stands under a falling gift, its alarm beeping.
void underAGift(GameTable& table) {
    table.form.field.numOfGifts = 2;
    table.runUntil([&] { return table.form.field.giftsFalling == 2; });
    table.form.field.loc = table.activeSquares()[0];
    // updateAlarms is called so the alarm sounds at once, rather than waiting for the game's own
    // alarm check.
    table.form.game.updateAlarms();
    ASSERT_TRUE(table.playing("giftalarm.wav"));
    table.runFor(10);  // so that what follows is told apart in time from the set-up
}

// Fall steps show up as frequency changes, so this collects the name of every sound whose
// frequency changed from `from` up to, but not including, `to`.
std::vector<std::string> fallStepsBetween(const GameTable& table, int64_t from, int64_t to) {
    std::vector<std::string> moved;
    for (const auto& e : table.game.sim.audio.events()) {
        if (e.op == Op::SetFrequency && e.atMs >= from && e.atMs < to) moved.push_back(e.name);
    }
    return moved;
}

struct Speaking {
    const char* what;
    int16_t key;
    int16_t shift;
    const char* firstHeard;
};

TEST(SpokenInAGame, TheGameWaitsAndItsAlarmIsQuietWhileSomethingIsSaidThenBothGoOn) {
    const Speaking cases[] = {
        {"F1, the keys of a game", vk::F1, 0, "help/game.wav"},
        {"S, the status report", vk::S, 0, "info/ycs.wav"},
        {"L, where the player stands", vk::L, 0, "info/lvl.wav"},
        {"M, the last message again", vk::M, 0, "info/lvl.wav"},
        {"Shift on the bonus square", vk::Shift, shiftbit::Shift, "info/pbonus.wav"},
    };
    for (const Speaking& c : cases) {
        GameTable table(1);
        underAGift(table);
        // The bonus square is moved under the player so that the Shift case pays out and speaks.
        table.form.field.bonusSquare = table.form.field.loc;
        const int64_t pressedAt = table.now();
        table.press(c.key, c.shift);
        const int64_t doneAt = table.now();

        // The first word must start at the very moment of the press.
        EXPECT_EQ(table.events(Op::Play, c.firstHeard, pressedAt).at(0).atMs, pressedAt) << c.what;
        EXPECT_GT(doneAt, pressedAt) << c.what << ": the key returns once everything is said";
        EXPECT_EQ(table.events(Op::Stop, "giftalarm.wav", pressedAt).at(0).atMs, pressedAt) << c.what;
        const auto alarmAgain = table.events(Op::Play, "giftalarm.wav", pressedAt);
        ASSERT_EQ(alarmAgain.size(), 1u) << c.what;
        // The alarm plays again exactly once, at the moment the key returns, never while the
        // speech is still going.
        EXPECT_EQ(alarmAgain[0].atMs, doneAt) << c.what << ": not a beep over the speech";
        EXPECT_THAT(fallStepsBetween(table, pressedAt, doneAt), IsEmpty()) << c.what;
        EXPECT_EQ(table.form.place(), Place::Game) << c.what;
        EXPECT_TRUE(table.playing("giftalarm.wav")) << c.what;
    }
}

TEST(SpokenInAGame, AlarmsTurnedOffStayOffAfterwards) {
    GameTable table(1);
    underAGift(table);
    // R turns the alarms off before F1 is pressed, so no alarm may come back afterwards.
    table.press(vk::R);
    const int64_t pressedAt = table.now();
    table.press(vk::F1);
    EXPECT_THAT(table.events(Op::Play, "giftalarm.wav", pressedAt), IsEmpty());
    EXPECT_FALSE(table.playing("giftalarm.wav"));
}

TEST(SpokenInAGame, TheAlarmDoesNotBeepThroughTheLevelReport) {
    GameTable table(1);
    underAGift(table);
    // As the superweapon leaves it: the field emptied while the alarm still sounds.
    const int64_t completedAt = table.now();
    // completeLevel is called directly with a gift still above the player; the alarm must stop at
    // once and not play again through the level report.
    table.form.game.completeLevel();
    EXPECT_EQ(table.events(Op::Stop, "giftalarm.wav", completedAt).at(0).atMs, completedAt);
    EXPECT_THAT(table.events(Op::Play, "giftalarm.wav", completedAt), IsEmpty());
    EXPECT_FALSE(table.playing("giftalarm.wav")) << "nothing is above the player on the new level";
    EXPECT_EQ(table.form.field.level, 2);
}

TEST(SpokenInAGame, RSaysWhetherTheAlarmsAreNowOnOrOff) {
    GameTable table(1);
    underAGift(table);
    table.press(vk::R);
    EXPECT_FALSE(table.playing("giftalarm.wav"));
    EXPECT_TRUE(table.playing("help/alarmsoff.wav"));
    table.press(vk::R);
    EXPECT_TRUE(table.playing("giftalarm.wav"));
    EXPECT_TRUE(table.playing("help/alarmson.wav"));
    EXPECT_FALSE(table.playing("help/alarmsoff.wav")) << "one slot: the new word cuts the old";
}

TEST(SpokenInAGame, APausedGameHumsQuietlyAndF1TellsHowToPlayOn) {
    GameTable table(1);
    const int64_t pausedAt = table.now();
    table.press(vk::P);
    EXPECT_EQ(table.form.place(), Place::Paused);
    const auto hum = table.events(Op::Play, "cues/paused.wav");
    ASSERT_EQ(hum.size(), 1u);
    EXPECT_EQ(hum[0].atMs, pausedAt);
    // The hum is played with value 1.
    EXPECT_EQ(hum[0].value, 1) << "it loops for as long as the pause";
    // The hum's volume is set to Game::SoftCueVolume.
    EXPECT_EQ(table.events(Op::SetVolume, "cues/paused.wav").at(0).value, Game::SoftCueVolume);

    table.runFor(5000);
    EXPECT_TRUE(table.playing("cues/paused.wav"));
    table.press(vk::F1);
    EXPECT_TRUE(table.playing("help/paused.wav"));
    EXPECT_EQ(table.form.place(), Place::Paused) << "F1 does not end the pause";

    const int64_t resumedAt = table.now();
    table.press(vk::P);
    EXPECT_EQ(table.events(Op::Stop, "cues/paused.wav").at(0).atMs, resumedAt);
    EXPECT_FALSE(table.playing("cues/paused.wav"));
    EXPECT_EQ(table.form.place(), Place::Game);
}

TEST(SpokenInAGame, HomeAndEndTickAtTheGameMusicsNewLevel) {
    GameTable table(1);
    // Starting from -1000, End lowers the music by 200 each time (-1200, then -1400) and Home
    // raises it back to -1200. The tick plays at each new level, and the final level is saved to
    // the settings as the text "-1200".
    table.form.sounds.bvol = -1000;
    table.press(vk::End);
    table.press(vk::End);
    table.press(vk::Home);
    EXPECT_THAT(table.values(Op::SetVolume, "cues/musictick.wav"), ::testing::ElementsAre(-1200, -1400, -1200));
    EXPECT_THAT(table.values(Op::SetVolume, "background.wav"), ::testing::Contains(-1200));
    EXPECT_EQ(table.game.sim.settings.read("Quillmoor, QM", "Tinselor", "bvol", ""), "-1200");
}

TEST(QuitQuestion, F1TellsItsKeysAndTheQuestionWaitsOn) {
    GameTable table(1);
    const int64_t askedAt = table.now();
    // Both keys are queued before Escape because press blocks inside the question. F1 at +300 ms
    // starts the quit help, and N at +600 ms stops it and returns to play.
    table.game.sim.pump.pressAt(askedAt + 300, vk::F1);
    table.game.sim.pump.pressAt(askedAt + 600, vk::N);
    table.press(vk::Escape);
    EXPECT_EQ(table.events(Op::Play, "help/quit.wav").at(0).atMs, askedAt + 300);
    EXPECT_EQ(table.events(Op::Stop, "help/quit.wav").at(0).atMs, askedAt + 600);
    EXPECT_EQ(table.now(), askedAt + 600);
    EXPECT_EQ(table.form.place(), Place::Game) << "the next key other than Enter plays on";
}

}  // namespace
}  // namespace tinselor::testing
