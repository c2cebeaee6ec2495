#pragma once
#include <array>
#include <string>

#include "platform/files.h"

namespace tinselor {

// The last downloaded online boards, easy and hard, kept so they can be read out offline.
// A board's text is its entries joined by "|", each entry a name, "," and a score.
struct Boards {
    static constexpr size_t kSize = 10;

    std::string easyText;
    std::string hardText;
    // The lines as read to the player: "name , with score".
    std::array<std::string, kSize> easy;
    std::array<std::string, kSize> hard;

    Boards();
    // A board whose file is missing or unreadable is shown as ten empty places.
    void load(const Files& files, const std::string& easyPath, const std::string& hardPath);
};

// Atomic per file: a failed save leaves that board's previous file, and `error` says why. A
// double quote in a text is cached as a single one and a line break as a blank, as the local
// table does with names.
bool saveBoards(Files& files, const std::string& easyPath, const std::string& hardPath, const std::string& easyText,
                const std::string& hardText, std::string& error);

// Pads a downloaded board (its last character already dropped) with empty places up to ten
// entries; a board with ten or more comes back unchanged.
std::string completeBoardText(std::string body);

}  // namespace tinselor
