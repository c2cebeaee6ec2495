/*
 * Checks inGameBoardText, the text the game reads for a board: "name,score" entries joined by '|'
 * and ended by one newline, with "nobody,0" for an empty board.
 */
#include "board_text.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

TEST(InGameBoardText, EntriesJoinedByBarsThenOneCharacterToDrop) {
    EXPECT_EQ(inGameBoardText({{"Ann", 120}, {"Bo", 80}}), "Ann,120|Bo,80\n");
    EXPECT_EQ(inGameBoardText({{"Ann", 5}}), "Ann,5\n");
}

TEST(InGameBoardText, AnEmptyBoardIsTheGamesOwnEmptyPlace) { EXPECT_EQ(inGameBoardText({}), "nobody,0\n"); }

TEST(InGameBoardText, NamesCannotSplitAnEntryOrTheCachedText) {
    // Commas, quotes and bars in a name become spaces, leaving one comma per entry and one bar
    // between entries.
    const std::string text = inGameBoardText({{"Smith, \"J\" | x", 50}, {"Bo", 10}});
    EXPECT_EQ(text, "Smith   J    x,50|Bo,10\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 2);
}

}  // namespace
}  // namespace scores
