/*
 * Each row becomes its name, as nameForTheGame spells it, a comma and its score; rows are joined
 * with "|" and a newline ends the text.
 */
#include "board_text.h"

#include "player_names.h"

namespace scores {

std::string inGameBoardText(const std::vector<BoardRow>& rows) {
    if (rows.empty()) return "nobody,0\n";
    std::string text;
    for (const BoardRow& row : rows) {
        if (!text.empty()) text += '|';
        text += nameForTheGame(row.name) + ',' + std::to_string(row.score);
    }
    return text + '\n';
}

}  // namespace scores
