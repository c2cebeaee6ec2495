#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "boards.h"

namespace scores {

struct PageBoard {
    Board board;
    std::vector<BoardRow> rows;
};

// Both boards as one HTML page a screen reader reads well: a heading per board and a table with
// a caption and column headers. No script, no style that hides anything.
std::string boardPage(const std::vector<PageBoard>& boards);

// Text with the five characters that mean something in HTML written as entities.
std::string htmlEscaped(std::string_view text);

}  // namespace scores
