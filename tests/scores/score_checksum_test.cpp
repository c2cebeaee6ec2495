/*
 * Pins entryChecksum and tableChecksum with sums traced by hand. Each case starts from 1 and adds
 * the points, the name's bytes, month, day and year, then hour, minute and second. The expected
 * values show where the running total is brought back under 16381.
 */
#include "scores/score_checksum.h"

#include <gtest/gtest.h>

namespace tinselor {
namespace {

constexpr DateTime kZeroMidnight{1899, 12, 30, 0, 0, 0};  // adds 12 + 30 + 1899 = 1941

// The default entry is Nobody with 0 points on 1900-01-01, so the sum is 1 + 619 for the name's
// bytes + 1902 for the date, giving 2522.
TEST(EntryChecksum, DefaultEntryGives2522) { EXPECT_EQ(entryChecksum(ScoreEntry{}), 2522); }

struct ChecksumCase {
    const char* what;
    ScoreEntry entry;
    int64_t expected;
};

// For the date case, 1 + 16000 = 16001, and adding 6 + 15 + 2024 gives 18046. That is over 16381,
// so it becomes 1665, and then the time adds 60.
TEST(EntryChecksum, FollowsEachStepOfTheSum) {
    const ChecksumCase cases[] = {
        {"negative points pass unchanged", {"", -5, kZeroMidnight}, 1 - 5 + 1941},
        {"points at the modulus stay", {"", 16381, kZeroMidnight}, 1 + 1941},  // b = 16382 wraps to 1
        {"points above the modulus wrap", {"", 16382, kZeroMidnight}, 2 + 1941},
        {"points wrap as often as needed", {"", 3 * 16381 + 7, kZeroMidnight}, 8 + 1941},
        {"name bytes count unsigned and wrap once",
         {std::string(65, '\xFF'), 0, kZeroMidnight},
         1 + 65 * 255 - 16381 + 1941},
        {"date part wraps", {"", 16000, {2024, 6, 15, 10, 20, 30}}, 16001 + 6 + 15 + 2024 - 16381 + 60},
        {"time part wraps", {"", 14439, {1899, 12, 30, 23, 59, 59}}, 16381 + 141 - 16381},
        {"a sum equal to the modulus stays", {"", 14298, {1899, 12, 30, 23, 59, 59}}, 16381},
    };
    for (const auto& [what, entry, expected] : cases) EXPECT_EQ(entryChecksum(entry), expected) << what;
}

// Ten default entries sum to 25220, which is brought back under the modulus once: 25220 - 16381 =
// 8839.
TEST(TableChecksum, DefaultTableGives8839) {
    std::array<ScoreEntry, 10> entries{};
    EXPECT_EQ(tableChecksum(entries), 8839);
}

// A negative total is not wrapped, so each nameless entry adds 1 - 100000 + 1902.
TEST(TableChecksum, GoesNegativeWithNegativePoints) {
    std::array<ScoreEntry, 10> entries{};
    entries.fill({"", -100000, {1900, 1, 1, 0, 0, 0}});
    EXPECT_EQ(tableChecksum(entries), 10 * (1 - 100000 + 1902));
}

}  // namespace
}  // namespace tinselor
