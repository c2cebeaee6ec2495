#include "game/difficulty.h"

#include <limits>

namespace tinselor {
namespace {

constexpr Difficulty Table[] = {
    // easy: at most five gifts at once, however fast they fall
    {{1, 20, 1, 2000, 500}, 30, 200, 5, 230, 15000, 300, 5, 10, 1, 1000},
    // hard: one gift more at each level, no limit
    {{1, 20, 1, 500, 200}, 20, 50, std::numeric_limits<int32_t>::max(), 20, 4000, 200, 8, 20, 2, 1500},
};

}  // namespace

const Difficulty& difficultyOf(int32_t diflev) { return Table[diflev == 1 ? 0 : 1]; }

}  // namespace tinselor
