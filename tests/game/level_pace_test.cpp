#include <gtest/gtest.h>

#include "game/level_pace.h"
#include "game/scoring.h"

namespace tinselor::testing {
namespace {

TEST(LevelPace, EachLevelOfBothDifficultiesHasItsTargetsAndSpeeds) {
    // level, gifts to get, most gifts at once, drop and fall intervals
    const LevelPace easy[] = {
        {1, 20, 1, 2000, 500}, {2, 22, 2, 1800, 470}, {3, 22, 3, 1600, 440}, {4, 24, 4, 1400, 410},
        {5, 24, 5, 1200, 380}, {6, 26, 5, 1000, 350}, {7, 26, 5, 800, 320},  {8, 28, 5, 600, 290},
        {9, 28, 5, 400, 260},  {10, 30, 5, 200, 230},
    };
    const LevelPace hard[] = {
        {1, 20, 1, 500, 200}, {2, 22, 2, 450, 180}, {3, 22, 3, 400, 160}, {4, 24, 4, 350, 140},
        {5, 24, 5, 300, 120}, {6, 26, 6, 250, 100}, {7, 26, 7, 200, 80},  {8, 28, 8, 150, 60},
        {9, 28, 9, 100, 40},  {10, 30, 10, 50, 20},
    };
    for (int32_t diflev : {1, 2}) {
        const LevelPace* expected = diflev == 1 ? easy : hard;
        LevelPace pace = firstLevelPace(diflev);
        for (int level = 1; level <= 10; ++level) {
            EXPECT_EQ(pace, expected[level - 1]) << "difficulty " << diflev << " level " << level;
            const LevelPace next = nextLevelPace(pace, diflev);
            EXPECT_EQ(gameWon(next.fallInterval, diflev), level == 10) << "difficulty " << diflev << " level " << level;
            pace = next;
        }
    }
}

TEST(LevelPace, TheSleighAndTheWalkAreFasterOnHard) {
    EXPECT_EQ(launchInterval(1), 15000);
    EXPECT_EQ(launchInterval(2), 4000);
    EXPECT_EQ(walkRepeatInterval(1), 300);
    EXPECT_EQ(walkRepeatInterval(2), 200);
}

TEST(Scoring, PointsOfEachDifficulty) {
    struct Row {
        int32_t diflev, gift, sleigh, broken;
    };
    for (const Row& r : {Row{1, 5, 10, 1}, Row{2, 8, 20, 2}}) {
        EXPECT_EQ(giftPoints(r.diflev), r.gift);
        EXPECT_EQ(sleighPoints(r.diflev), r.sleigh);
        EXPECT_EQ(brokenGiftCost(r.diflev), r.broken);
    }
}

TEST(Scoring, AWhipAtNothingNeverLeavesTheScoreBelowZero) {
    struct Row {
        int32_t score, diflev, after;
    };
    for (const Row& r : {Row{20, 1, 15}, Row{20, 2, 12}, Row{5, 1, 0}, Row{3, 2, 0}, Row{-30, 1, 0}, Row{0, 2, 0}}) {
        EXPECT_EQ(scoreAfterWhipMiss(r.score, r.diflev), r.after) << r.score << " on " << r.diflev;
    }
}

}  // namespace
}  // namespace tinselor::testing
