/*
 * Works out each level's pace from the one before, and whether the game is won.
 */
#include "game/level_pace.h"

#include <algorithm>

#include "game/difficulty.h"

namespace tinselor {

LevelPace nextLevelPace(const LevelPace& finished, const Difficulty& difficulty) {
    LevelPace next = finished;
    next.fallInterval -= difficulty.fallQuickening;
    next.level += 1;
    // Only even levels raise the target, by two each: level 2 needs 22 gifts, level 3 still 22,
    // level 4 needs 24.
    if (next.level % 2 == 0) next.giftsToGet += 2;
    next.numOfGifts = std::min(next.numOfGifts + 1, difficulty.mostGiftsAtOnce);
    next.dropInterval -= difficulty.dropQuickening;
    return next;
}

bool gameWon(int32_t nextFallInterval, const Difficulty& difficulty) {
    return nextFallInterval < difficulty.wonBelowFall;
}

}  // namespace tinselor
