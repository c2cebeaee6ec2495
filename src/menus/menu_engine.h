#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/key_record.h"
#include "audio/place.h"
#include "audio/playback.h"
#include "audio/sound.h"
#include "platform/event_pump.h"

namespace tinselor {

enum class MenuMove { None, Previous, Next, First, Last };

// What a menu key does; every other key re-speaks the current item.
MenuMove menuMoveForKey(int16_t code);

// Applies a move to an item index, never wrapping past either end.
int32_t movedMenuIndex(int32_t index, MenuMove move, int32_t lastIndex);

// What a menu's own key did: not its business (the usual menu keys then apply), done while the
// menu goes on, or the menu is left with `result`.
struct MenuKeyOutcome {
    enum Kind { NotOwn, Done, Leave } kind = NotOwn;
    int32_t result = 0;
};

// A spoken menu. Every path is a full path of a recording.
struct MenuSpec {
    std::string intro;  // empty for none
    std::vector<std::string> items;
    std::string help;       // spoken on F1 instead of the item; empty: F1 is like any other key
    int32_t firstItem = 1;  // the item under the cursor when the menu opens
    // Offered each key before the usual ones (Enter included), with the current item's number.
    std::function<MenuKeyOutcome(int16_t code, int32_t item)> ownKeys;
    // Esc during the introduction is offered to ownKeys too, so it can leave at once. The game's
    // own menus keep their rule that a key during the introduction only cuts it short.
    bool escapeDuringIntro = false;
};

// Spoken menus: each item is a recording, the arrows move, Enter chooses. Keeps the sound and
// the position of the last menu between calls.
class MenuEngine {
public:
    MenuEngine(Playback& playback, EventPump& pump, KeyRecord& keys, PlaceKeeper& places)
        : playback_(playback), pump_(pump), keys_(keys), places_(places) {}

    // Plays the introduction (a key cuts it short; F1 then speaks the help), then speaks the item under the cursor at
    // every key until Enter; returns the number of the chosen item, from 1, or what one of the
    // menu's own keys left it with.
    int32_t runMenu(const MenuSpec& menu);

    SoundHandle menuSound;
    int32_t menuIndex = 0;

private:
    Playback& playback_;
    EventPump& pump_;
    KeyRecord& keys_;
    PlaceKeeper& places_;
};

}  // namespace tinselor
