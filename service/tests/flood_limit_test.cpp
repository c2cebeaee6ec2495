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

TEST(FloodLimit, AnIpv6ClientIsCountedByItsSixtyFourBitNetwork) {
    const std::pair<const char*, const char*> cases[] = {
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:0db8:0001:0002:0000:0000:0000:0001", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"192.0.2.7", "192.0.2.7"},
        {"not an address", "not an address"},
    };
    for (const auto& [address, counted] : cases) EXPECT_EQ(FloodLimit::countedAs(address), counted) << address;

    // A host walking through the addresses of its /64 still meets the limit; the next /64 does not.
    FloodLimit limit(3);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(limit.allow("2001:db8:1:2::" + std::to_string(i), i)) << i;
    EXPECT_FALSE(limit.allow("2001:db8:1:2:ffff:1:2:3", 10));
    EXPECT_TRUE(limit.allow("2001:db8:1:3::1", 10));
}

}  // namespace
}  // namespace scores
