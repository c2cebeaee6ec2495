#include "boards.h"

namespace scores {
namespace {

// What a game can earn, from its rules:
// - Catches: a level ends on the catch that reaches its target (20, 22, 22, 24, 24, 26, 26, 28,
//   28, 30), so ten levels hold at most 250 catches, 5 points each on easy and 8 on hard. Gifts
//   the superweapon scores count too, but such a game ends with 0 points.
// - The point bonus: at most 75, once a game.
// - Stunned sleighs, 10 or 20 points each, are the only part without a limit in the rules: a
//   player can stay in level 1 as long as they like. At most one sleigh is launched per tick of
//   the launch timer (every 15 s on easy, 4 s on hard), and only one tick in five does on
//   average. We allow a sleigh at every tick for a whole hour of play, which is about five
//   hours of the usual luck, far beyond any game a player sits through.
// - Broken gifts and misses only take points away.
constexpr int32_t kCatchesInAGame = 20 + 22 + 22 + 24 + 24 + 26 + 26 + 28 + 28 + 30;
constexpr int32_t kBonusAtMost = 75;
constexpr int32_t kSecondsOfSleighs = 60 * 60;

constexpr int32_t reachable(int32_t pointsPerCatch, int32_t launchSeconds, int32_t pointsPerStun) {
    return kCatchesInAGame * pointsPerCatch + kBonusAtMost + kSecondsOfSleighs / launchSeconds * pointsPerStun;
}

constexpr int32_t kEasyHighest = reachable(5, 15, 10);
constexpr int32_t kHardHighest = reachable(8, 4, 20);
static_assert(kEasyHighest == 3725 && kHardHighest == 20075);

}  // namespace

std::optional<Board> boardNamed(std::string_view id) {
    if (id == "tinselore") return Board::Easy;
    if (id == "tinselori") return Board::Hard;
    return std::nullopt;
}

std::string_view boardId(Board board) { return board == Board::Easy ? "tinselore" : "tinselori"; }

std::string_view boardTitle(Board board) { return board == Board::Easy ? "Easy" : "Hard"; }

int32_t highestScore(Board board) { return board == Board::Easy ? kEasyHighest : kHardHighest; }

}  // namespace scores
