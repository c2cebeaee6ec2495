/*
 * Checks the difficulty tables. For easy (1) and hard (2), the pace starts at the difficulty's
 * first level, and each call to nextLevelPace must give the listed targets and intervals for
 * levels 1 through 10. gameWon must accept a fall interval only after level 10. A second test pins
 * each difficulty's launch and walk-repeat intervals, its points and its secrets score.
 */
#include <gtest/gtest.h>

#include "game/difficulty.h"
#include "game/level_pace.h"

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
        {1, 20, 1, 500, 200}, {2, 22, 2, 450, 180}, {3, 22, 3, 400, 160}, {4, 24, 4, 350, 140}, {5, 24, 5, 300, 120},
        {6, 26, 6, 250, 100}, {7, 26, 7, 200, 80},  {8, 28, 8, 150, 60},  {9, 28, 9, 100, 40},  {10, 30, 10, 50, 20},
    };
    for (int32_t diflev : {1, 2}) {
        const LevelPace* expected = diflev == 1 ? easy : hard;
        const Difficulty& difficulty = difficultyOf(diflev);
        // Each result is fed back into the next call, so a wrong step on one level also shows up
        // on every level after it.
        LevelPace pace = difficulty.firstLevel;
        for (int level = 1; level <= 10; ++level) {
            EXPECT_EQ(pace, expected[level - 1]) << "difficulty " << diflev << " level " << level;
            const LevelPace next = nextLevelPace(pace, difficulty);
            // The check runs on every level, so a win that comes too early fails as well as one
            // that never comes; only the step out of level 10 may give a fall interval that
            // gameWon accepts.
            EXPECT_EQ(gameWon(next.fallInterval, difficulty), level == 10)
                << "difficulty " << diflev << " level " << level;
            pace = next;
        }
    }
}

// The menus offer only easy and hard; any other difficulty is played as hard.
TEST(Difficulty, EachDifficultysSpeedsAndPoints) {
    struct Row {
        int32_t diflev, launch, walkRepeat, gift, sleigh, broken, secrets;
    };
    // Rows 0 and 3 expect exactly the numbers of row 2, which checks the fallback to hard
    // described above.
    for (const Row& r : {Row{1, 15000, 300, 5, 10, 1, 1000}, Row{2, 4000, 200, 8, 20, 2, 1500},
                         Row{0, 4000, 200, 8, 20, 2, 1500}, Row{3, 4000, 200, 8, 20, 2, 1500}}) {
        const Difficulty& d = difficultyOf(r.diflev);
        EXPECT_EQ(d.launchInterval, r.launch) << r.diflev;
        EXPECT_EQ(d.walkRepeatInterval, r.walkRepeat) << r.diflev;
        EXPECT_EQ(d.giftPoints, r.gift) << r.diflev;
        EXPECT_EQ(d.sleighPoints, r.sleigh) << r.diflev;
        EXPECT_EQ(d.brokenGiftCost, r.broken) << r.diflev;
        EXPECT_EQ(d.secretsScore, r.secrets) << r.diflev;
    }
}

}  // namespace
}  // namespace tinselor::testing
