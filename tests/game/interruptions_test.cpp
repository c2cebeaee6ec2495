/*
 * Checks what interrupts play: the quit question on Escape, the status report on S, the final
 * report and the pause on P. Most tests fill the field with busyField, take each gift's pitch, and
 * after the interruption check that no frequency was changed while it lasted and that the same
 * pitches resume. Key presses that must arrive during a blocking question are scheduled on the
 * pump before the press that starts it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "game/game_table.h"
#include "platform/keys.h"
#include "platform/program_exit.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Square to current frequency for every active square, the sleigh included.
std::map<int32_t, int32_t> pitches(const GameTable& table) {
    std::map<int32_t, int32_t> rates;
    for (int32_t s : table.activeSquares()) rates[s] = table.form.sounds.slotSound[s]->GetFrequency();
    return rates;
}

// Strict bounds leave out steps logged at the very moment the interruption began or ended.
std::vector<std::string> movedBetween(const GameTable& table, int64_t from, int64_t to) {
    std::vector<std::string> moved;
    for (const auto& e : table.game.sim.audio.events()) {
        if (e.op == Op::SetFrequency && e.atMs > from && e.atMs < to) moved.push_back(e.name);
    }
    return moved;
}

// Runs a field of three gifts with the player under one of them.
GameTable& busyField(GameTable& table) {
    table.form.field.numOfGifts = 3;
    // Waits until all three gifts fall, then puts the player under the leftmost and sets the
    // alarms so the gift alarm is playing.
    table.runUntil([&] { return table.form.field.giftsFalling == 3; });
    table.form.field.loc = table.activeSquares()[0];
    table.form.game.updateAlarms();
    return table;
}

TEST(QuitQuestion, AnyKeyButEnterResumesEveryGiftAtThePitchItHad) {
    GameTable table(2);
    busyField(table);
    const auto before = pitches(table);
    const int64_t askedAt = table.now();
    // Scheduled before Escape because the press blocks until the question is answered, as now()
    // showing askedAt + 2000 right after proves.
    table.game.sim.pump.pressAt(askedAt + 2000, vk::N);
    table.press(vk::Escape);

    EXPECT_EQ(table.now(), askedAt + 2000);
    EXPECT_EQ(table.events(Op::Play, "info/ars.wav").at(0).atMs, askedAt);
    EXPECT_EQ(table.events(Op::Stop, "info/ars.wav").at(0).atMs, askedAt + 2000);
    EXPECT_THAT(movedBetween(table, askedAt, askedAt + 2000), IsEmpty());
    // The gift alarm stops when the question starts and plays again after it.
    EXPECT_EQ(table.events(Op::Stop, "giftalarm.wav").back().atMs, askedAt);
    EXPECT_EQ(pitches(table), before);
    EXPECT_EQ(table.form.place(), Place::Game);
    EXPECT_TRUE(table.playing("giftalarm.wav"));
    EXPECT_TRUE(table.playing("background.wav")) << "the music plays on through the question";
    for (const auto& [square, rate] : before) {
        EXPECT_EQ(table.form.sounds.slotSound[square]->GetStatus(), 5);
        EXPECT_TRUE(table.form.game.tmrGift[square]->enabled());
    }
    table.runFor(200);
    // 200 ms after resuming, each gift has dropped exactly one 1000 Hz step from where it stopped.
    for (const auto& [square, rate] : pitches(table)) EXPECT_EQ(rate, before.at(square) - 1000);
}

TEST(QuitQuestion, EnterLosesTheGame) {
    GameTable table(1);
    busyField(table);
    // Return 500 ms in confirms the quit; closing the window at the intro menu throws ProgramExit
    // out of the press.
    table.game.sim.pump.pressAt(table.now() + 500, vk::Return);
    table.game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_THROW(table.press(vk::Escape), ProgramExit);
    const auto heard = table.game.playedFrom("info/ars.wav");
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[1], "endings/lose.mp3");
    EXPECT_THAT(table.activeSquares(), IsEmpty());
}

TEST(StatusReport, SpeaksTheStateWithoutChangingItAndPlayGoesOnAsBefore) {
    GameTable table(1);
    busyField(table);
    table.form.field.score = 37;
    table.form.field.bgifts = 3;
    table.form.field.cgifts = 4;
    const auto before = pitches(table);
    const int64_t askedAt = table.now();
    table.press(vk::S);
    auto heard = table.game.playedFrom("info/ycs.wav");
    heard.resize(std::min<size_t>(heard.size(), 8));  // then the gifts start again
    // Thirty-seven is spoken as numbers/30.wav then numbers/7.wav.
    EXPECT_THAT(heard, ElementsAre("info/ycs.wav", "numbers/30.wav", "numbers/7.wav", "info/pts.wav", "info/nbg.wav",
                                   "numbers/3.wav", "info/ngc.wav", "numbers/4.wav"));
    EXPECT_EQ(table.form.field.score, 37);
    EXPECT_THAT(movedBetween(table, askedAt, table.now()), IsEmpty());
    EXPECT_EQ(pitches(table), before);
    EXPECT_EQ(table.form.place(), Place::Game);
}

TEST(StatusReport, TheFinalReportDeductsTheBrokenGiftsDownToZeroAndGivesTheTotals) {
    struct Case {
        int32_t diflev, score, broken, after;
        std::vector<std::string> deduction;
    };
    // Seven broken cost 14 at difficulty 2, so 10 falls to 0; at difficulty 1 they cost 7, leaving
    // 3; with none broken no deduction words are heard and -20 stays.
    const Case cases[] = {
        {2, 10, 7, 0, {"info/nsb.wav", "numbers/0.wav", "info/pts.wav"}},
        {1, 10, 7, 3, {"info/nsb.wav", "numbers/3.wav", "info/pts.wav"}},
        {1, -20, 0, -20, {}},
    };
    for (const Case& c : cases) {
        GameTable table(c.diflev);
        // Intro keeps the game's own timers idle, so the only sounds logged are the report's.
        table.form.setPlace(Place::Intro);
        table.form.field.score = c.score;
        table.form.field.bgifts = c.broken;
        table.form.field.cgifts = 5;
        table.form.field.tbgifts = 12;
        table.form.field.tcgifts = 40;
        const int64_t from = table.now();
        table.form.game.reportStatus(true, true);
        // A score below zero is heard as one: "minus twenty".
        std::vector<std::string> expected{"info/yts.wav"};
        if (c.score < 0) expected.push_back("numbers/minus.wav");
        for (const std::string& word :
             {"numbers/" + std::to_string(std::abs(c.score)) + ".wav", std::string("info/pts.wav"),
              std::string("info/nbg.wav"), "numbers/" + std::to_string(c.broken) + ".wav"})
            expected.push_back(word);
        expected.insert(expected.end(), c.deduction.begin(), c.deduction.end());
        for (const char* tail :
             {"info/ngc.wav", "numbers/5.wav", "info/tnb.wav", "numbers/12.wav", "info/tgc.wav", "numbers/40.wav"})
            expected.push_back(tail);
        std::vector<std::string> heard;
        for (const auto& e : table.game.sim.audio.events()) {
            if (e.op == Op::Play && e.atMs >= from) heard.push_back(e.name);
        }
        EXPECT_EQ(heard, expected) << c.diflev << " " << c.score;
        EXPECT_EQ(table.form.field.score, c.after);
    }
}

TEST(Pause, FreezesTheFieldAndTheMusicUntilPIsPressedAgain) {
    GameTable table(2);
    busyField(table);
    const auto before = pitches(table);
    const int64_t pausedAt = table.now();
    table.press(vk::P);
    EXPECT_EQ(table.form.place(), Place::Paused);
    EXPECT_THAT(table.values(Op::Play, "pause.wav"), ElementsAre(0));
    EXPECT_FALSE(table.playing("background.wav"));
    // Escape, S, Ctrl, Left and R while paused must change nothing.
    for (int16_t key : {vk::Escape, vk::S, vk::Control, vk::Left, vk::R})
        table.press(key, key == vk::Control ? shiftbit::Ctrl : 0);
    table.runFor(3000);
    EXPECT_THAT(movedBetween(table, pausedAt, table.now()), IsEmpty());
    EXPECT_EQ(table.form.field.giftsFalling, 3);
    EXPECT_EQ(table.form.field.score, 0);

    const int64_t unpausedAt = table.now();
    table.press(vk::P);
    // The press returns only when the 450 ms unpause sound has ended.
    EXPECT_EQ(table.now(), unpausedAt + 450) << "play resumes when the unpause sound has ended";
    EXPECT_EQ(table.form.place(), Place::Game);
    EXPECT_EQ(table.events(Op::Play, "background.wav").back().atMs, unpausedAt + 450);
    EXPECT_EQ(pitches(table), before);
    for (const auto& [square, rate] : before) EXPECT_EQ(table.form.sounds.slotSound[square]->GetStatus(), 5);
}

TEST(Pause, ASecondPCutsThePauseSoundShort) {
    GameTable table(1);
    table.press(vk::P);
    const int64_t pausedAt = table.now();
    table.game.sim.pump.pressAt(pausedAt + 100, vk::P);
    table.runUntil([&] { return table.form.place() == Place::Game; });
    EXPECT_FALSE(table.events(Op::Release, "pause.wav").empty());
    EXPECT_EQ(table.events(Op::Release, "pause.wav").at(0).atMs, pausedAt + 100);
    // A second P 100 ms in releases pause.wav while it is still playing, and play resumes 450 ms
    // after that.
    EXPECT_EQ(table.events(Op::Release, "pause.wav").at(0).value, 1) << "released while still playing";
    EXPECT_EQ(table.now(), pausedAt + 100 + 450);
}

}  // namespace
}  // namespace tinselor::testing
