#include "flood_limit.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

TEST(FloodLimit, TwentyAMinuteFromOneAddressOthersUntouched) {
    FloodLimit limit(20);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(limit.allow("10.0.0.1", 1000 + i * 100)) << i;
    EXPECT_FALSE(limit.allow("10.0.0.1", 3000));
    EXPECT_TRUE(limit.allow("10.0.0.2", 3000));
    // The window slides: a minute after the first post there is room for exactly one more.
    EXPECT_FALSE(limit.allow("10.0.0.1", 60'999));
    EXPECT_TRUE(limit.allow("10.0.0.1", 61'000));
    EXPECT_FALSE(limit.allow("10.0.0.1", 61'050));
}

TEST(FloodLimit, RefusedPostsDoNotExtendTheWait) {
    FloodLimit limit(1);
    EXPECT_TRUE(limit.allow("a", 0));
    for (int t = 1000; t < 60'000; t += 1000) EXPECT_FALSE(limit.allow("a", t));
    EXPECT_TRUE(limit.allow("a", 60'000));
}

TEST(FloodLimit, ZeroMeansNoLimit) {
    FloodLimit limit(0);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limit.allow("a", 0));
}

TEST(FloodLimit, QuietAddressesAreForgotten) {
    FloodLimit limit(5);
    for (int i = 0; i < 10'000; ++i)
        limit.allow("10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256), i * 100);
    // Posts from ever new addresses, each quiet for over a minute, do not pile up.
    EXPECT_LT(limit.addressesHeld(), 10'000u);
    for (int i = 0; i < 5000; ++i) limit.allow("late", 2'000'000 + i);
    EXPECT_EQ(limit.addressesHeld(), 1u);
}

}  // namespace
}  // namespace scores
