#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tinselor {

// One list of ten scores as the player hears it: the local table or an online board.
struct ScoreList {
    static constexpr int32_t kSize = 10;

    std::array<std::string, kSize> items;  // what is said after "position N."
    bool spellsNames = false;              // Space spells the name of the current line
    std::string help;                      // spoken once, when the list opens
    std::string noSpeechSound;             // full path, played when the voice fails

    const std::string& item(int32_t position) const { return items[static_cast<size_t>(position - 1)]; }
};

extern const char* const kScoreListHelp;
// The hard board's help is spoken as it always was, "entir" and all.
extern const char* const kHardBoardHelp;

// The position, 1 to 10, after the key: arrows move by one, Home and End jump, others stay.
int32_t scoreListPosition(int32_t position, int16_t key);

std::string scoreListLine(int32_t position, const std::string& item);

// What F1 says in a list: its keys, Space only where it spells names.
std::string scoreListKeys(bool spellsNames);

// The characters of the line before its first ",", each a text of its own; a character written
// in several UTF-8 bytes stays whole.
std::vector<std::string> nameSpelling(std::string_view line);

}  // namespace tinselor
