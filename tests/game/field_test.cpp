/*
 * Tests the rules of the game's field without any sound or timers: each test builds a started
 * field at difficulty 1 or 2 and calls one of its rule methods directly. Results are read from the
 * returned value and from public counters such as score, the per-square slot arrays, giftsFalling,
 * cgifts and bgifts. Table-driven cases give a worked number per row, so the expected values show
 * each rule's arithmetic, floors and edge squares.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/field.h"

namespace tinselor::testing {
namespace {

// diflev is set before start because start reads it to pace the first level; start(0) puts the
// bonus on no square.
Field startedField(int32_t diflev) {
    Field field;
    field.diflev = diflev;
    field.start(0);
    return field;
}

TEST(Field, AGiftFallsAThousandHertzATickAndLandsAtTheFirstStepAtOrBelowItsLandingPitch) {
    struct Case {
        int32_t rate;
        size_t steps;
        int32_t lastPitch;
    };
    // 44100 falls to 43100 on the first step, then 1000 a step, reaching 22100 on step 22; 30050
    // steps 29050 down to 22050 in 8, the first value at or below 22100; 8000 is already below at
    // 7000 and lands at once; 1050 would give 50 but is held at 100.
    for (const Case& c : {Case{44100, 22, 22100}, Case{30050, 8, 22050}, Case{8000, 1, 7000}, Case{1050, 1, 100}}) {
        Field field = startedField(1);
        field.dropGift(7, 2, c.rate);
        EXPECT_EQ(field.giftsFalling, 1);
        // Level one allows a single gift at a time, so one drop fills it.
        EXPECT_FALSE(field.roomForAGift()) << "one gift at a time on the first level";
        std::vector<int32_t> pitches;
        // Capped at 100 steps so a fall that never lands fails on the size check instead of
        // hanging.
        for (Fall fall{}; !fall.landed && pitches.size() < 100;) {
            fall = field.fall(7);
            pitches.push_back(fall.pitch);
            EXPECT_GE(fall.pitch, 100) << c.rate;
            // The slot stays active on every step up to and excluding the landing one.
            EXPECT_EQ(field.slotActive[7], !fall.landed) << c.rate;
        }
        ASSERT_EQ(pitches.size(), c.steps) << c.rate;
        EXPECT_EQ(pitches.front(), std::max(c.rate - 1000, 100)) << c.rate;
        EXPECT_EQ(pitches.back(), c.lastPitch) << c.rate;
        EXPECT_FALSE(field.slotActive[7]);
        EXPECT_EQ(field.slotKind[7], 0);
        EXPECT_EQ(field.giftsFalling, 0);
        // A landed gift counts as broken; the score is only charged later by chargeBrokenGifts.
        EXPECT_EQ(field.bgifts, 1);
        EXPECT_EQ(field.score, 0) << "a broken gift costs nothing until the report";
    }
}

TEST(Field, TheSleighClimbsFromItsLaunchPitchAndEscapesOnlyAboveNinetyNineThousandHertz) {
    Field field = startedField(2);
    field.launchSleigh(30);
    EXPECT_TRUE(field.sleighOut);
    EXPECT_EQ(field.slotKind[30], SleighKind);
    // The sleigh takes a square but not a gift's place, so there is still room for a gift.
    EXPECT_EQ(field.giftsFalling, 0) << "the sleigh is no gift";
    EXPECT_TRUE(field.roomForAGift());
    int32_t climbs = 0;
    Climb climb;
    do {
        climb = field.climb(30);
        ++climbs;
    } while (!climb.escaped && climbs < 100);
    // 33 calls until escaped, ending at 99100, fix both the launch pitch and the climb per call.
    EXPECT_EQ(climbs, 33);
    EXPECT_EQ(climb.pitch, 99100);
}

// A move clears wallHeard; at either end, or with no direction, a fresh press bumps every time
// while a held repeat bumps only if the wall was not yet heard and is Silent after that.
TEST(Field, StepsMoveWithinTheRowAndTheEndOfTheRowBumpsAKeyPressEveryTimeAndARepeatOnce) {
    struct Case {
        int32_t loc;
        const char* direction;
        bool repeat, wallHeard;
        Step result;
        int32_t locAfter;
        bool wallHeardAfter;
    };
    const Case cases[] = {
        {15, "l", false, false, Step::Moved, 14, false}, {15, "r", true, true, Step::Moved, 16, false},
        {2, "l", false, true, Step::Moved, 1, false},    {29, "r", false, false, Step::Moved, 30, false},
        {1, "l", false, false, Step::Bumped, 1, true},   {1, "l", false, true, Step::Bumped, 1, true},
        {30, "r", true, false, Step::Bumped, 30, true},  {30, "r", true, true, Step::Silent, 30, true},
        {1, "l", true, true, Step::Silent, 1, true},     {15, "", false, false, Step::Bumped, 15, true},
    };
    for (const Case& c : cases) {
        Field field = startedField(1);
        field.loc = c.loc;
        field.wallHeard = c.wallHeard;
        EXPECT_EQ(field.step(c.direction, c.repeat), c.result) << c.loc << c.direction << c.repeat << c.wallHeard;
        EXPECT_EQ(field.loc, c.locAfter) << c.loc << c.direction;
        EXPECT_EQ(field.wallHeard, c.wallHeardAfter) << c.loc << c.direction << c.repeat << c.wallHeard;
    }
}

// A catch adds 5 at difficulty 1 and 8 at difficulty 2 (0 to 5, 10 to 18); a miss takes the same
// (20 to 15, 20 to 12) but stops at zero (5 to 0, 3 to 0), and even a negative score becomes 0
// (-30 to 0).
TEST(Field, TheWhipCatchesOnlyAGiftOnThePlayersSquareAndAMissNeverLeavesTheScoreBelowZero) {
    struct Case {
        int32_t diflev, kindHere, score;
        WhipResult result;
        int32_t scoreAfter, caught;
    };
    const Case cases[] = {
        {1, 3, 0, WhipResult::Caught, 5, 1},
        {2, 1, 10, WhipResult::Caught, 18, 1},
        {1, 0, 20, WhipResult::Missed, 15, 0},
        {2, 0, 20, WhipResult::Missed, 12, 0},
        {1, 0, 5, WhipResult::Missed, 0, 0},
        {2, 0, 3, WhipResult::Missed, 0, 0},
        {1, 0, -30, WhipResult::Missed, 0, 0},
        {2, 0, 0, WhipResult::Missed, 0, 0},
        {1, SleighKind, 20, WhipResult::Missed, 15, 0},
    };
    for (const Case& c : cases) {
        Field field = startedField(c.diflev);
        field.score = c.score;
        // A sleigh on the square counts as a miss and stays out.
        if (c.kindHere == SleighKind) {
            field.launchSleigh(field.loc);
        } else if (c.kindHere != 0) {
            field.dropGift(field.loc, c.kindHere, 44100);
        }
        field.dropGift(field.loc + 1, 2, 44100);  // beside the player, out of the whip's reach
        EXPECT_EQ(field.whip(), c.result) << c.diflev << " " << c.kindHere << " " << c.score;
        EXPECT_EQ(field.score, c.scoreAfter) << c.diflev << " " << c.kindHere << " " << c.score;
        EXPECT_EQ(field.cgifts, c.caught);
        EXPECT_TRUE(field.slotActive[field.loc + 1]);
        // The caught gift's square is emptied; only a sleigh survives the whip.
        EXPECT_EQ(field.slotActive[field.loc], c.kindHere == SleighKind);
        EXPECT_EQ(field.giftsFalling, 1) << "only the gift beside the player still falls";
    }
}

TEST(Field, TheLevelsLastGiftCaughtEndsTheLevel) {
    Field field = startedField(1);
    // A quota of two makes the second catch the level's last.
    field.GiftsToGet = 2;
    field.dropGift(field.loc, 1, 44100);
    EXPECT_EQ(field.whip(), WhipResult::Caught);
    field.dropGift(field.loc, 4, 44100);
    EXPECT_EQ(field.whip(), WhipResult::LevelDone);
    EXPECT_EQ(field.cgifts, 2);
}

// The sleigh on the player's square gives 10 or 20 by difficulty (0 to 10, 5 to 25) and is taken;
// anything else costs 10 or 20 with no floor (0 to -10, 50 to 40).
TEST(Field, AStunTakesTheSleighOnThePlayersSquareAndAStunAtAnythingElseCostsItsPointsBelowZero) {
    struct Case {
        int32_t diflev, kindHere, score;
        StunResult result;
        int32_t scoreAfter;
        bool sleighOutAfter;
    };
    const Case cases[] = {
        {1, SleighKind, 0, StunResult::Stunned, 10, false}, {2, SleighKind, 5, StunResult::Stunned, 25, false},
        {1, 0, 0, StunResult::Missed, -10, true},           {2, 2, 0, StunResult::Missed, -20, true},
        {1, 4, 50, StunResult::Missed, 40, true},
    };
    for (const Case& c : cases) {
        Field field = startedField(c.diflev);
        field.score = c.score;
        // Square 1 keeps the sleigh away from the player, who starts on square 15.
        field.launchSleigh(c.kindHere == SleighKind ? field.loc : 1);
        if (c.kindHere != 0 && c.kindHere != SleighKind) field.dropGift(field.loc, c.kindHere, 44100);
        EXPECT_EQ(field.stun(), c.result) << c.diflev << " " << c.kindHere;
        EXPECT_EQ(field.score, c.scoreAfter) << c.diflev << " " << c.kindHere;
        EXPECT_EQ(field.sleighOut, c.sleighOutAfter) << c.diflev << " " << c.kindHere;
        EXPECT_EQ(field.slotActive[field.loc], c.kindHere != 0 && c.kindHere != SleighKind);
    }
}

// Awarded, each gift scores its catch points and the sleigh its stun points: 3 * 5 + 10 = 25, or 3
// * 8 + 20 = 44. With a quota of 2 the catch at square 10 ends the level, so squares 1 to 9 are
// emptied and square 10 onward and giftsFalling are left as they were.
TEST(Field, AnAwardedSweepScoresEveryGiftAndTheSleighAndStopsAtTheLevelsLastGift) {
    struct Case {
        int32_t diflev;
        bool award;
        int32_t giftsToGet;
        int32_t scoreAfter, caughtAfter, squaresEmptied;
        bool levelDone;
    };
    // Gifts on 3, 10 and 20, the sleigh on 5.
    const Case cases[] = {
        {1, true, 20, 3 * 5 + 10, 3, Squares, false},
        {2, true, 20, 3 * 8 + 20, 3, Squares, false},
        {1, false, 20, 0, 0, Squares, false},
        {1, true, 2, 2 * 5 + 10, 2, 9, true},
    };
    for (const Case& c : cases) {
        Field field = startedField(c.diflev);
        // Room for five, so all three gifts and the sleigh can be out together.
        field.numOfGifts = 5;
        field.GiftsToGet = c.giftsToGet;
        for (int32_t s : {3, 10, 20}) field.dropGift(s, 1, 44100);
        field.launchSleigh(5);
        const Sweep sweep = field.sweep(c.award);
        EXPECT_EQ(sweep.levelDone, c.levelDone) << c.diflev << c.award << c.giftsToGet;
        EXPECT_EQ(sweep.squaresEmptied, c.squaresEmptied) << c.diflev << c.award << c.giftsToGet;
        EXPECT_EQ(field.score, c.scoreAfter) << c.diflev << c.award << c.giftsToGet;
        EXPECT_EQ(field.cgifts, c.caughtAfter) << c.diflev << c.award << c.giftsToGet;
        EXPECT_FALSE(field.sleighOut);
        for (int32_t s = 1; s <= sweep.squaresEmptied; ++s) EXPECT_FALSE(field.slotActive[s]) << s;
        // A level ended part-way leaves the rest of the row to the level's own emptying.
        EXPECT_EQ(field.slotActive[10], c.levelDone);
        EXPECT_EQ(field.giftsFalling, c.levelDone ? 3 : 0);
    }
}

TEST(Field, TheAlarmFollowsWhatIsOnThePlayersSquare) {
    Field field = startedField(1);
    EXPECT_EQ(field.alarmDue(), Alarm::None);
    field.dropGift(field.loc + 1, 1, 44100);
    EXPECT_EQ(field.alarmDue(), Alarm::None);
    // Stepping right lands the player on the gift at loc + 1.
    field.step("r", false);
    EXPECT_EQ(field.alarmDue(), Alarm::Gift);
    field.launchSleigh(field.loc - 1);
    field.step("l", false);
    EXPECT_EQ(field.alarmDue(), Alarm::Sleigh);
}

// Each broken gift costs 1 at difficulty 1 and 2 at difficulty 2 (100 to 97, 100 to 94), stopping
// at zero (2 to 0); with none broken nothing is charged and false is returned, even for a negative
// score.
TEST(Field, ALevelsReportChargesItsBrokenGiftsDownToZeroButNothingWhenNoneBroke) {
    struct Case {
        int32_t diflev, score, broken;
        bool charged;
        int32_t after;
    };
    const Case cases[] = {
        {1, 100, 3, true, 97}, {2, 100, 3, true, 94}, {1, 2, 5, true, 0},
        {2, 0, 1, true, 0},    {1, 40, 0, false, 40}, {2, -20, 0, false, -20},
    };
    for (const Case& c : cases) {
        Field field = startedField(c.diflev);
        field.score = c.score;
        field.bgifts = c.broken;
        EXPECT_EQ(field.chargeBrokenGifts(), c.charged) << c.diflev << " " << c.score << " " << c.broken;
        EXPECT_EQ(field.score, c.after) << c.diflev << " " << c.score << " " << c.broken;
        EXPECT_EQ(field.bgifts, c.broken) << "the report still says how many broke";
    }
}

// finishLevel returns false for levels one to nine and true when the tenth is won; the cap of 50
// keeps a field that never finishes from looping forever.
TEST(Field, EachLevelIsPacedByItsDifficultyUntilTheTenthIsWon) {
    for (int32_t diflev : {1, 2}) {
        Field field = startedField(diflev);
        int32_t levelsFinished = 0;
        while (!field.finishLevel() && levelsFinished < 50) ++levelsFinished;
        EXPECT_EQ(levelsFinished, 9) << diflev;
        EXPECT_EQ(field.level, 10) << "a won game keeps its last level";
        EXPECT_EQ(field.fallInterval, diflev == 1 ? 200 : 0) << "the fall interval that told it was won";
        EXPECT_EQ(field.dropInterval, diflev == 1 ? 200 : 50);
    }
}

// Everything is dirtied first so start must reset it; tcgifts survives start and only clearCounts
// zeroes it.
TEST(Field, ANewGameStartsAtTheFirstLevelOfItsDifficultyAndKeepsTheCountsForTheMenusToClear) {
    Field field = startedField(2);
    field.score = 300;
    field.loc = 3;
    field.bonusTaken = true;
    field.alarmsOn = false;
    field.launchSleigh(8);
    field.tcgifts = 4;
    field.diflev = 1;
    field.start(12);
    EXPECT_EQ(field.score, 0);
    EXPECT_EQ(field.loc, 15);
    EXPECT_EQ(field.level, 1);
    EXPECT_EQ(field.GiftsToGet, 20);
    EXPECT_EQ(field.numOfGifts, 1);
    EXPECT_EQ(field.dropInterval, 2000);
    EXPECT_EQ(field.fallInterval, 500);
    EXPECT_EQ(field.bonusSquare, 12);
    EXPECT_FALSE(field.bonusTaken);
    EXPECT_TRUE(field.alarmsOn);
    EXPECT_FALSE(field.sleighOut);
    EXPECT_EQ(field.tcgifts, 4);
    field.clearCounts();
    EXPECT_EQ(field.tcgifts, 0);
}

TEST(Field, TheBonusIsTakenOnceOnItsOwnSquareAndTheSecretsAreEarnedByTheDifficultysScore) {
    Field field = startedField(1);
    // start(15) puts the bonus on square 15, where the player starts.
    field.start(15);
    EXPECT_TRUE(field.onTheBonus());
    field.takeBonus(40);
    EXPECT_EQ(field.score, 40);
    EXPECT_FALSE(field.onTheBonus());
    field.start(0);
    EXPECT_FALSE(field.onTheBonus()) << "no bonus square while the secrets are off";

    struct Case {
        int32_t diflev, score;
        bool earned;
    };
    // Secrets are earned from 1000 points at difficulty 1 and 1500 at difficulty 2, the rows on
    // either side of each boundary.
    for (const Case& c : {Case{1, 999, false}, Case{1, 1000, true}, Case{2, 1499, false}, Case{2, 1500, true}}) {
        field.diflev = c.diflev;
        field.score = c.score;
        EXPECT_EQ(field.earnedSecrets(), c.earned) << c.diflev << " " << c.score;
    }
}

}  // namespace
}  // namespace tinselor::testing
