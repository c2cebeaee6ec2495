/*
 * Sets up a game's first level, paces each level after it, and keeps the broken and caught counts
 * and their running totals.
 */
#include "game/field.h"

namespace tinselor {

void Field::start(int32_t bonusAt) {
    const LevelPace& pace = difficulty().firstLevel;
    score = 0;
    bonusTaken = false;
    level = pace.level;
    numOfGifts = pace.numOfGifts;
    bonusSquare = bonusAt;
    alarmsOn = true;
    sleighOut = false;
    loc = 15;
    GiftsToGet = pace.giftsToGet;
    dropInterval = pace.dropInterval;
    fallInterval = pace.fallInterval;
}

// start leaves these counts alone, so a fresh game needs this call as well.
void Field::clearCounts() { bgifts = cgifts = tbgifts = tcgifts = 0; }

// A won game keeps the pace of its last level, but for the fall interval that told it was won.
bool Field::finishLevel() {
    const LevelPace next = nextLevelPace({level, GiftsToGet, numOfGifts, dropInterval, fallInterval}, difficulty());
    fallInterval = next.fallInterval;
    if (gameWon(fallInterval, difficulty())) return true;
    level = next.level;
    GiftsToGet = next.giftsToGet;
    numOfGifts = next.numOfGifts;
    dropInterval = next.dropInterval;
    return false;
}

bool Field::chargeBrokenGifts() {
    if (bgifts < 1) return false;
    // Easy charges 1 for each broken gift: 7 broken at a score of 5 gives -2, which is raised to
    // 0.
    score -= bgifts * difficulty().brokenGiftCost;
    if (score < 0) score = 0;
    return true;
}

void Field::addLevelToTotals() {
    // The level's own counts are not cleared here; the caller clears them, so a second call would
    // count the same level twice.
    tbgifts += bgifts;
    tcgifts += cgifts;
}

}  // namespace tinselor
