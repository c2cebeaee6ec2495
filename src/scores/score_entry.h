#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace tinselor {

// A score is stamped with the calendar time the game ended.
using DateTime = CalendarTime;

// The day that stands for "no date": a stamp on it is written as a time of day alone.
inline constexpr DateTime kZeroDate{1899, 12, 30, 0, 0, 0};

struct ScoreEntry {
    std::string name = "Nobody";
    int32_t points = 0;
    DateTime stamp;

    bool operator==(const ScoreEntry&) const = default;
};

// The stamp between "#" signs, as the score files store it.
std::string formatDateTime(const DateTime& stamp);

// Reads what formatDateTime writes, without the surrounding "#" signs: "2024-03-05",
// "13:04:59" or "2024-03-05 13:04:59". Nothing when the text is not a real date and time.
std::optional<DateTime> parseDateTime(std::string_view text);

}  // namespace tinselor
