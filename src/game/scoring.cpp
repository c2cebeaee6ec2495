/*
 * Gives the points for each difficulty as plain functions; their values match the easy and hard
 * rows of the difficulty table.
 */
#include "game/scoring.h"

#include <algorithm>

namespace tinselor {

int32_t giftPoints(int32_t diflev) { return diflev == 1 ? 5 : 8; }
int32_t sleighPoints(int32_t diflev) { return diflev == 1 ? 10 : 20; }
int32_t brokenGiftCost(int32_t diflev) { return diflev == 1 ? 1 : 2; }

int32_t scoreAfterWhipMiss(int32_t score, int32_t diflev) { return std::max(0, score - giftPoints(diflev)); }

}  // namespace tinselor
