#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace scores {

inline constexpr size_t kLongestName = 64;

// A posted name as it is kept: valid UTF-8 without control or invisible format characters (a
// zero-width space or a right-to-left override would make one name look like another), blanks
// at either end trimmed, not blank, and cut to its first 64 characters (not refused: a player
// whose name is longer still gets on the board, and the game would otherwise keep offering a
// post that can never succeed). nullopt refuses it.
std::optional<std::string> acceptedName(std::string_view decoded);

// Who a name belongs to: names that differ only in case or in the form of their characters
// ("Ann", "ANN", a full-width "Ａnn") are one player, so that a board of each player's best
// never reads out what sounds like the same name twice. The name as posted is still what is shown.
std::string playerKey(std::string_view name);

// The name as the game's board parser gets it: '"' would end the cached board's quoted text,
// ',' splits a name from its score and '|' one entry from the next, so each becomes a blank.
std::string nameForTheGame(std::string_view name);

}  // namespace scores
