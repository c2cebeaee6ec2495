/*
 * Checks that nameSpelling splits the text before the first comma into one item per character. A
 * multi-byte UTF-8 sequence stays together as one item, and so does a run of stray continuation
 * bytes.
 */
#include "scores/score_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tinselor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(NameSpelling, TakesTheCharactersBeforeTheFirstCommaWholeEvenWhenWide) {
    EXPECT_THAT(nameSpelling("Bob , with 500"), ElementsAre("B", "o", "b", " "));
    EXPECT_THAT(nameSpelling("Zo\xc3\xab,12"), ElementsAre("Z", "o", "\xc3\xab"));
    EXPECT_THAT(nameSpelling("a,b,c"), ElementsAre("a"));
    EXPECT_THAT(nameSpelling("no comma"), ElementsAre("n", "o", " ", "c", "o", "m", "m", "a"));
    EXPECT_THAT(nameSpelling(", with 0"), IsEmpty());
    EXPECT_THAT(nameSpelling("\x80\x80x,"), ElementsAre("\x80\x80", "x")) << "stray continuation bytes";
}

}  // namespace
}  // namespace tinselor
