#include "scores/score_entry.h"

#include <gtest/gtest.h>

namespace tinselor {
namespace {

struct StampText {
    DateTime stamp;
    const char* text;
};

TEST(DateTimeText, WritesTheShortestFormAndReadsItBack) {
    const StampText cases[] = {
        {{1900, 1, 1, 0, 0, 0}, "#1900-01-01#"},   // midnight: date only
        {{1899, 12, 30, 13, 4, 9}, "#13:04:09#"},  // zero date: time only
        {{1899, 12, 30, 0, 0, 0}, "#00:00:00#"},   // both: the time wins
        {{2024, 2, 29, 23, 59, 59}, "#2024-02-29 23:59:59#"},
        {{987, 7, 5, 0, 0, 1}, "#0987-07-05 00:00:01#"},  // four-digit year even when small
    };
    for (const auto& [stamp, text] : cases) {
        EXPECT_EQ(formatDateTime(stamp), text);
        const std::string inner = std::string(text).substr(1, std::string(text).size() - 2);
        EXPECT_EQ(parseDateTime(inner), stamp) << text;
    }
}

TEST(DateTimeText, RejectsWhatTheWriterNeverProduces) {
    const char* cases[] = {
        "",
        "1900-1-01",   // one-digit month
        "1900-13-01",  // no such month
        "2023-02-29",  // not a leap year
        "1900-04-31",
        "1900-01-01T10:00:00",  // wrong separator
        "1900-01-01 24:00:00",
        "10:60:00",
        "10:00",
        "1900-01-01 10:00:00 ",  // trailing blank
        "19x0-01-01",
    };
    for (const char* text : cases) EXPECT_FALSE(parseDateTime(text).has_value()) << '"' << text << '"';
}

TEST(ScoreEntry, DefaultsToNobodyWithNothingOnTheFirstDayOf1900) {
    const ScoreEntry entry;
    EXPECT_EQ(entry.name, "Nobody");
    EXPECT_EQ(entry.points, 0);
    EXPECT_EQ(entry.stamp, (DateTime{1900, 1, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace tinselor
