#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scores {

enum class Board { Easy, Hard };

// One line of a board as it is read out.
struct BoardRow {
    std::string name;
    int32_t score = 0;
    bool operator==(const BoardRow&) const = default;
};

inline constexpr Board kBoards[] = {Board::Easy, Board::Hard};

// The game's own names for its boards: "tinselore" easy, "tinselori" hard.
std::optional<Board> boardNamed(std::string_view id);
std::string_view boardId(Board board);
std::string_view boardTitle(Board board);

// The game posts only a score of at least 1.
inline constexpr int32_t kLowestScore = 1;
// The most points one game can honestly bring to the board; anything above is refused.
int32_t highestScore(Board board);

}  // namespace scores
