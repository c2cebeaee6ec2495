#pragma once
#include <cstdint>

namespace tinselor {

// A gift caught, by whip or superweapon; also what a whip at nothing costs.
int32_t giftPoints(int32_t diflev);
// The sleigh stunned or swept away; also what a stun at nothing costs.
int32_t sleighPoints(int32_t diflev);
// Taken for each broken gift when a level's or the game's report is given.
int32_t brokenGiftCost(int32_t diflev);

// A whip at nothing never leaves the score below 0.
int32_t scoreAfterWhipMiss(int32_t score, int32_t diflev);

}  // namespace tinselor
