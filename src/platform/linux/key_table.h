#pragma once
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <optional>

namespace tinselor {

struct VirtualKey {
    int16_t code = 0;   // a Windows virtual-key code
    int16_t shift = 0;  // shiftbit::Shift | Ctrl | Alt
};

// The game's key tables are written in Windows virtual-key codes; this is the one place SDL's
// keys become those codes. Keys the game has no code for give nothing.
std::optional<VirtualKey> virtualKeyFor(const SDL_KeyboardEvent& event);

}  // namespace tinselor
