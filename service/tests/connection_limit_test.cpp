/*
 * Checks ConnectionLimit's count per address: opened raises it, closed lowers it, and mayOpen
 * refuses once the count reaches the share.
 */
#include "connection_limit.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

TEST(ConnectionLimit, EachAddressHoldsAtMostItsShareProxiesAny) {
    ConnectionLimit limit(2, {"10.0.0.2"});
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(limit.mayOpen("198.51.100.9"));
        limit.opened("198.51.100.9");
    }
    EXPECT_FALSE(limit.mayOpen("198.51.100.9"));
    EXPECT_TRUE(limit.mayOpen("198.51.100.10"));
    limit.closed("198.51.100.9");
    EXPECT_TRUE(limit.mayOpen("198.51.100.9"));
    // Ten opens from the listed proxy address still leave mayOpen true, and a share of zero below
    // refuses nobody either.
    for (int i = 0; i < 10; ++i) limit.opened("10.0.0.2");
    EXPECT_TRUE(limit.mayOpen("10.0.0.2"));

    ConnectionLimit none(0, {});
    for (int i = 0; i < 10; ++i) none.opened("198.51.100.9");
    EXPECT_TRUE(none.mayOpen("198.51.100.9"));
}

}  // namespace
}  // namespace scores
