#pragma once
#include <cstdint>

#include "game/level_pace.h"

namespace tinselor {

// Everything that sets the easy game apart from the hard one.
struct Difficulty {
    LevelPace firstLevel;
    int32_t fallQuickening;   // taken off the fall interval at each new level
    int32_t dropQuickening;   // taken off the drop interval at each new level
    int32_t mostGiftsAtOnce;  // however high the level
    int32_t wonBelowFall;     // won when the next level's fall interval would be below this
    int32_t launchInterval;   // between the sleigh's chances to set out
    int32_t walkRepeatInterval;
    int32_t giftPoints;      // a gift caught; also what a whip at nothing costs
    int32_t sleighPoints;    // the sleigh stunned or swept away; also what a stun at nothing costs
    int32_t brokenGiftCost;  // taken for each broken gift when a report is given
    int32_t secretsScore;    // a game ending with this many points earns the secrets
};

// 1 is easy; the menus offer only 1 and 2, and anything else is played as hard.
const Difficulty& difficultyOf(int32_t diflev);

}  // namespace tinselor
