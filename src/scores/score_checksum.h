#pragma once
#include <array>
#include <cstdint>

#include "scores/score_entry.h"

namespace tinselor {

// The table file carries this sum on its first line so that a hand-edited or half-written file
// is noticed. The arithmetic must stay exactly as it is: a change would make every score file
// already on a player's disk look damaged.
inline constexpr int64_t kChecksumModulus = 16381;

// Negative points lower the sum below zero; the arithmetic runs in 64 bits so no value overflows.
int64_t entryChecksum(const ScoreEntry& entry);
int64_t tableChecksum(const std::array<ScoreEntry, 10>& entries);

}  // namespace tinselor
