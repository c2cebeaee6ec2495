/*
 * Maps keys to a position in a ten-line score list. It builds the spoken line and the F1 help, and
 * splits a line's name into characters for spelling.
 */
#include "scores/score_list.h"

#include <algorithm>

#include "platform/keys.h"

namespace tinselor {

const char* const kScoreListHelp =
    "Use your up and down, or left and right arrows to view scores. Press enter on any score to return to the "
    "main menu.";
const char* const kHardBoardHelp =
    "Use your up and down, or left and right arrows to view scores. Press entir on any score to return to the "
    "main menu.";

int32_t scoreListPosition(int32_t position, int16_t key) {
    switch (key) {
        case vk::Left:
        case vk::Up: position -= 1; break;
        case vk::Right:
        case vk::Down: position += 1; break;
        case vk::Home: position = 1; break;
        case vk::End: position = ScoreList::kSize; break;
        default: break;
    }
    // Positions start at 1. The clamp stops Up at 1 and Down at 10 instead of wrapping, and pulls
    // any out-of-range input back into 1 to 10.
    return std::clamp(position, 1, ScoreList::kSize);
}

std::string scoreListLine(int32_t position, const std::string& item) {
    // Position 3 with item X gives "position 3. X points."
    return "position " + std::to_string(position) + ". " + item + " points.";
}

std::string scoreListKeys(bool spellsNames) {
    return std::string(
               "Up and down arrows, or left and right, move through the ten places. Home goes to the first, "
               "End to the last.") +
           (spellsNames ? " Space spells the player's name." : "") + " Enter returns to the main menu.";
}

std::vector<std::string> nameSpelling(std::string_view line) {
    // When there is no comma, find gives npos and the whole line is kept.
    line = line.substr(0, line.find(','));
    std::vector<std::string> characters;
    while (!line.empty()) {
        size_t length = 1;
        while (length < line.size() && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80) ++length;
        characters.emplace_back(line.substr(0, length));
        line.remove_prefix(length);
    }
    return characters;
}

}  // namespace tinselor
