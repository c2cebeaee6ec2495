#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "audio/sound.h"

namespace tinselor {

class MainForm;

enum class MenuMove { None, Previous, Next, First, Last };

// What a menu key does; every other key re-speaks the current item.
MenuMove menuMoveForKey(int16_t code);

// Applies a move to an item index, never wrapping past either end.
int32_t movedMenuIndex(int32_t index, MenuMove move, int32_t lastIndex);

std::vector<std::string> splitMenuItems(const std::string& itemList);

// Spoken menus: each item is a recording, the arrows move, Enter chooses. Keeps the sound and
// the position of the last menu between calls.
class MenuEngine {
public:
    // Plays the introduction (a key cuts it short), then speaks the item under the cursor at
    // every key until Enter; returns the number of the chosen item, from 1.
    int32_t runMenu(MainForm& form, const std::string& introFile, const std::string& itemList);

    SoundHandle menuSound;
    int32_t menuIndex = 0;
};

}  // namespace tinselor
