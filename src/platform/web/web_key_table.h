#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tinselor::web {

struct VirtualKey {
    int16_t code = 0;   // a Windows virtual-key code
    int16_t shift = 0;  // shiftbit::Shift | Ctrl | Alt
};

// What the page sends with each key: the modifiers held, and whether Num Lock is on.
namespace pagebit {
constexpr int Shift = 1, Ctrl = 2, Alt = 4, NumLock = 8;
}

// The game's key tables are written in Windows virtual-key codes; this is the one place the
// browser's keys (KeyboardEvent.code, which names a key by its place on a US keyboard whatever
// the layout) become those codes. Keys the game has no code for give nothing, and the page then
// leaves them to the browser.
std::optional<VirtualKey> virtualKeyFor(std::string_view code, int pageModifiers);

}  // namespace tinselor::web
