#include "game/level_pace.h"

#include <algorithm>

namespace tinselor {
namespace {

bool easy(int32_t diflev) { return diflev == 1; }

}  // namespace

LevelPace firstLevelPace(int32_t diflev) {
    return easy(diflev) ? LevelPace{1, 20, 1, 2000, 500} : LevelPace{1, 20, 1, 500, 200};
}

LevelPace nextLevelPace(const LevelPace& finished, int32_t diflev) {
    LevelPace next = finished;
    next.fallInterval -= easy(diflev) ? 30 : 20;
    next.level += 1;
    if (next.level % 2 == 0) next.giftsToGet += 2;
    next.numOfGifts += 1;
    if (easy(diflev)) next.numOfGifts = std::min(next.numOfGifts, 5);
    next.dropInterval -= easy(diflev) ? 200 : 50;
    return next;
}

// Only a difficulty of exactly 2 wins on the hard rule; the menus never set any other value.
bool gameWon(int32_t nextFallInterval, int32_t diflev) {
    return (easy(diflev) && nextFallInterval < 230) || (diflev == 2 && nextFallInterval < 20);
}

int32_t launchInterval(int32_t diflev) { return easy(diflev) ? 15000 : 4000; }
int32_t walkRepeatInterval(int32_t diflev) { return easy(diflev) ? 300 : 200; }

}  // namespace tinselor
