#pragma once
#include <string>
#include <vector>

#include "boards.h"

namespace scores {

// A board as the game reads it: "name,score" lines joined by "|", then one last character that
// the game drops. An empty board is sent as one "nobody,0" line, the game's own empty place:
// a body with nothing before its last character would read as a failed download, and the game
// would keep its boards closed until someone posts on both.
std::string inGameBoardText(const std::vector<BoardRow>& rows);

}  // namespace scores
