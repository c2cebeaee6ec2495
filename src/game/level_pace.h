#pragma once
#include <cstdint>

namespace tinselor {

struct Difficulty;

// What makes one level harder than the one before.
struct LevelPace {
    int32_t level = 1;
    int32_t giftsToGet = 20;
    int32_t numOfGifts = 1;
    int32_t dropInterval = 0;
    int32_t fallInterval = 0;

    bool operator==(const LevelPace&) const = default;
};

// The level after `finished`. Its fall interval alone decides whether there is one (gameWon).
LevelPace nextLevelPace(const LevelPace& finished, const Difficulty& difficulty);
// Asked with the fall interval the next level would have.
bool gameWon(int32_t nextFallInterval, const Difficulty& difficulty);

}  // namespace tinselor
