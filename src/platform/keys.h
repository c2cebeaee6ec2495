#pragma once
#include <cstdint>

namespace tinselor {

// Windows virtual-key codes: the game's key tables are written in them, whatever the platform.
namespace vk {
constexpr int16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Alt = 18, Pause = 19, CapsLock = 20,
                  Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38,
                  Right = 39, Down = 40, Insert = 45, Delete = 46, Digit0 = 48, A = 65, L = 76, M = 77, N = 78, P = 80,
                  R = 82, S = 83, Y = 89, Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110,
                  Divide = 111, F1 = 112, F2 = 113, F3 = 114, NumLock = 144, ScrollLock = 145;
}  // namespace vk

// Bits of the shift state that goes with every key event.
namespace shiftbit {
constexpr int16_t Shift = 1, Ctrl = 2, Alt = 4;
}

}  // namespace tinselor
