/*
 * Checks when BoardCache hands back a board it was given. A board is kept with the generation read
 * before its query, and it is found again only under the same board, limit and per-name choice,
 * and only while changes are heard. Any change, any loss of hearing or any gap in hearing between
 * the read and the keeping, or after it, makes the board not found.
 */
#include "board_cache.h"

#include <gtest/gtest.h>

#include <functional>

namespace scores {
namespace {

const std::vector<BoardRow> kRows = {{"Ann", 50}, {"Bo", 40}};

TEST(BoardCache, KeepsABoardOnlyForItsOwnRowsAndOnlyWhileChangesAreHeard) {
    BoardCache cache;
    // While hearing is off, keep stores nothing.
    cache.keep(Board::Easy, 10, true, cache.generation(), kRows);
    EXPECT_EQ(cache.find(Board::Easy, 10, true), std::nullopt) << "kept while no change could be heard";

    cache.hearing(true);
    cache.keep(Board::Easy, 10, true, cache.generation(), kRows);
    EXPECT_EQ(cache.find(Board::Easy, 10, true), kRows);
    EXPECT_EQ(cache.find(Board::Hard, 10, true), std::nullopt);
    EXPECT_EQ(cache.find(Board::Easy, 5, true), std::nullopt);
    EXPECT_EQ(cache.find(Board::Easy, 10, false), std::nullopt);
}

// Whatever happens between a board's read and its keeping, or after it, leaves nothing
// out of date to be found.
TEST(BoardCache, NothingOutOfDateIsFound) {
    struct Case {
        const char* what;
        std::function<void(BoardCache&)> happens;
        bool found;
    };
    const Case cases[] = {
        {"nothing", [](BoardCache&) {}, true},
        {"a change", [](BoardCache& cache) { cache.changed(); }, false},
        {"changes no longer heard", [](BoardCache& cache) { cache.hearing(false); }, false},
        {"changes missed while not heard", [](BoardCache& cache) { cache.hearing(false), cache.hearing(true); }, false},
    };
    for (const Case& c : cases) {
        BoardCache whileRead;
        whileRead.hearing(true);
        // The mark is taken before anything happens, as a reader takes it before its query.
        const uint64_t mark = whileRead.generation();
        c.happens(whileRead);
        whileRead.keep(Board::Hard, 10, false, mark, kRows);
        EXPECT_EQ(whileRead.find(Board::Hard, 10, false).has_value(), c.found) << c.what << " while it was read";

        BoardCache afterKept;
        afterKept.hearing(true);
        // Two boards are kept, so the case shows that one event drops both.
        afterKept.keep(Board::Hard, 10, false, afterKept.generation(), kRows);
        afterKept.keep(Board::Easy, 10, false, afterKept.generation(), kRows);
        c.happens(afterKept);
        EXPECT_EQ(afterKept.find(Board::Hard, 10, false).has_value(), c.found) << c.what << " after it was kept";
        EXPECT_EQ(afterKept.find(Board::Easy, 10, false).has_value(), c.found) << c.what << " after it was kept";
    }
}

}  // namespace
}  // namespace scores
