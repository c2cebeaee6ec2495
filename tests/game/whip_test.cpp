/*
 * Tests the whip and what a catch that meets the level's target sets off. whip presses Control
 * with only the Ctrl shift bit. The tests set field values directly and then check the score, the
 * counters, the timers and the sounds. spoken cuts the play log down to the whip-hit sound and the
 * parts of the spoken report, so a whole report can be compared as one sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_table.h"
#include "platform/keys.h"
#include "platform/program_exit.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only Ctrl alone whips: Ctrl together with Shift is checked below to do nothing.
void whip(GameTable& table) { table.press(vk::Control, shiftbit::Ctrl); }

TEST(Whip, CatchesAGiftFromItsFirstTickToItsLastAndAMissCostsPointsDownToZero) {
    struct Case {
        int32_t diflev;
        int fallStepsFirst;
        int32_t points;
    };
    // The gift is whipped either before any frequency change on its sound or after 21 of them,
    // which the test name calls its first and last tick. A catch pays 5 points at diflev 1 and 8
    // at diflev 2.
    for (const Case& c : {Case{1, 0, 5}, Case{1, 21, 5}, Case{2, 0, 8}, Case{2, 21, 8}}) {
        GameTable table(c.diflev);
        const int32_t s = table.firstGiftSquare();
        const std::string gift = table.soundOf(s);
        // Waits until the gift's sound has had exactly fallStepsFirst SetFrequency events.
        table.runUntil(
            [&] { return table.values(Op::SetFrequency, gift).size() == static_cast<size_t>(c.fallStepsFirst); });
        table.form.field.loc = s;
        // Setting loc directly skips walking, which is what normally updates the alarms, so they
        // are updated by hand.
        table.form.game.updateAlarms();
        whip(table);
        // Exactly one play of the hit sound.
        EXPECT_THAT(table.values(Op::Play, "whiphit.wav"), ElementsAre(0));
        EXPECT_EQ(table.form.field.score, c.points);
        EXPECT_EQ(table.form.field.cgifts, 1);
        EXPECT_EQ(table.form.field.giftsFalling, 0);
        EXPECT_FALSE(table.form.field.slotActive[s]);
        EXPECT_FALSE(table.form.game.tmrGift[s]->enabled());
        EXPECT_FALSE(table.playing(gift));
        EXPECT_FALSE(table.playing("giftalarm.wav"));

        // The square is now empty, so this whip misses. A miss takes as many points as a catch
        // pays: 5 or 8 points become 0.
        whip(table);
        EXPECT_THAT(table.values(Op::Play, "whipmiss.wav"), ElementsAre(0));
        EXPECT_EQ(table.form.field.score, 0) << "a miss costs as much as a catch pays, never below 0";
        // 3 - 5 and 3 - 8 are both clamped to 0.
        table.form.field.score = 3;
        whip(table);
        EXPECT_EQ(table.form.field.score, 0) << "3 points and a miss leave 0, not less";
        table.form.field.score = 20;
        table.press(vk::Control, shiftbit::Ctrl | shiftbit::Shift);
        EXPECT_EQ(table.form.field.score, 20) << "Ctrl with Shift is no whip";
        EXPECT_EQ(table.values(Op::Play, "whipmiss.wav").size(), 2u);
    }
}

// At diflev 2 a whip at the sleigh's square counts as a miss: 30 - 8 = 22. The sleigh stays out
// and no hit sound plays.
TEST(Whip, UnderTheSleighIsAMiss) {
    GameTable table(2);
    table.launchSleighNow();
    table.form.field.loc = table.sleighSquare();
    table.form.field.score = 30;
    whip(table);
    EXPECT_EQ(table.form.field.score, 22);
    EXPECT_TRUE(table.form.field.sleighOut);
    EXPECT_EQ(table.values(Op::Play, "whiphit.wav"), std::vector<int64_t>{});
}

// Keeps report parts (info/ and numbers/ files, lcom.wav and whiphit.wav) from the play log,
// starting at the first play of from.
std::vector<std::string> spoken(const SimGame& game, const std::string& from) {
    std::vector<std::string> heard;
    for (const std::string& name : game.playedFrom(from)) {
        if (name.rfind("info/", 0) == 0 || name.rfind("numbers/", 0) == 0 || name == "lcom.wav" ||
            name == "whiphit.wav")
            heard.push_back(name);
    }
    return heard;
}

// With numOfGifts at 3 the field holds three falling gifts. A sleigh is launched and the whip goes
// to a gift that is not under it. cgifts 19 makes this catch the 20th, and 2 + 8 gives the 10
// points reported. Seven bgifts cost 2 each, and 10 - 14 is clamped to 0. tcgifts becomes 40 + 20
// and tbgifts becomes 7.
TEST(LevelCompletion, TheCatchThatMeetsTheTargetClearsTheFieldReportsAndSpeedsUp) {
    GameTable table(2);
    table.form.field.numOfGifts = 3;
    table.runUntil([&] { return table.form.field.giftsFalling == 3; });
    table.launchSleighNow();
    const int32_t s =
        table.activeSquares()[0] == table.sleighSquare() ? table.activeSquares()[1] : table.activeSquares()[0];
    table.form.field.loc = s;
    table.form.field.cgifts = 19;
    table.form.field.bgifts = 7;
    table.form.field.score = 2;
    table.form.field.tcgifts = 40;
    whip(table);

    EXPECT_THAT(spoken(table.game, "whiphit.wav"),
                ElementsAre("whiphit.wav", "lcom.wav", "info/ycs.wav", "numbers/10.wav", "info/pts.wav", "info/nbg.wav",
                            "numbers/7.wav", "info/nsb.wav", "numbers/0.wav", "info/pts.wav", "info/ngc.wav",
                            "numbers/20.wav", "info/lvl.wav", "numbers/2.wav"));
    EXPECT_EQ(table.form.field.score, 0) << "seven broken gifts cost 14 of the 10 points, and the score stops at 0";
    EXPECT_EQ(table.form.field.level, 2);
    EXPECT_EQ(table.form.field.GiftsToGet, 22);
    EXPECT_EQ(table.form.field.numOfGifts, 4) << "one more than the three the test allowed";
    EXPECT_EQ(table.form.field.fallInterval, 180);
    EXPECT_EQ(table.form.field.dropInterval, 450);
    EXPECT_EQ(table.form.game.tmrDropAGift->interval(), 450);
    EXPECT_EQ(table.form.game.tmrLaunch->interval(), 4000);
    EXPECT_EQ(table.form.field.cgifts, 0);
    EXPECT_EQ(table.form.field.bgifts, 0);
    EXPECT_EQ(table.form.field.tcgifts, 60);
    EXPECT_EQ(table.form.field.tbgifts, 7);
    EXPECT_THAT(table.activeSquares(), IsEmpty()) << "the other gifts and the sleigh are gone, unscored";
    EXPECT_FALSE(table.form.field.sleighOut);
    EXPECT_EQ(table.form.place(), Place::Game);

    // At the new drop interval of 450 ms, the first gift of level 2 must fall within that time.
    const int64_t resumedAt = table.now();
    table.runUntil([&] { return table.form.field.giftsFalling == 1; });
    EXPECT_LE(table.now() - resumedAt, 450) << "drops go on at the new pace";
}

// -15 + 5 gives -10, spoken as minus and then 10. With no bgifts, the part that deducts points is
// left out of the report entirely.
TEST(LevelCompletion, ALevelWithoutBrokenGiftsDeductsNothing) {
    GameTable table(1);
    const int32_t s = table.firstGiftSquare();
    table.form.field.loc = s;
    table.form.field.cgifts = 19;
    table.form.field.score = -15;  // after stuns at nothing
    whip(table);
    EXPECT_THAT(spoken(table.game, "whiphit.wav"),
                ElementsAre("whiphit.wav", "lcom.wav", "info/ycs.wav", "numbers/minus.wav", "numbers/10.wav",
                            "info/pts.wav", "info/nbg.wav", "numbers/0.wav", "info/ngc.wav", "numbers/20.wav",
                            "info/lvl.wav", "numbers/2.wav"));
    EXPECT_EQ(table.form.field.score, -10);
}

// cgifts 29 with GiftsToGet 30 makes this catch the last one of level 10. The window closes when
// the main menu's introduction plays, and ProgramExit then comes out of the whip call. The ending
// follows lcom.wav at once: the win music, then the final report.
TEST(LevelCompletion, TheLastCatchOfLevelTenWinsOnBothDifficulties) {
    for (int32_t diflev : {1, 2}) {
        GameTable table(diflev);
        table.form.field.level = 10;
        table.form.field.GiftsToGet = 30;
        table.form.field.numOfGifts = diflev == 1 ? 5 : 10;
        table.form.field.fallInterval = diflev == 1 ? 230 : 20;
        table.form.field.cgifts = 29;
        table.form.field.loc = table.firstGiftSquare();
        table.game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        EXPECT_THROW(whip(table), ProgramExit);
        const auto heard = spoken(table.game, "lcom.wav");
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "info/lvl.wav"), 0) << "no level 11";
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "info/ycs.wav"), 0) << "the final report replaces the level's";
        const auto ending = table.game.playedFrom("lcom.wav");
        ASSERT_GE(ending.size(), 3u);
        EXPECT_EQ(ending[1], "endings/win.mp3");
        EXPECT_EQ(ending[2], "info/yts.wav");
    }
}

}  // namespace
}  // namespace tinselor::testing
