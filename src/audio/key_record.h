#pragma once
#include <cstdint>

namespace tinselor {

// The last key the waiting screens (menus, questions, music) took, recorded by the key handler
// and read by the loops that wait for it.
struct KeyRecord {
    int16_t keydown_k = 0;
    int16_t keydown_s = 0;
    // Cleared by every recorded key; a menu sets it once it has acted on the key.
    bool HasAlreadyPressedKey = false;

    void record(int16_t code, int16_t shift) {
        HasAlreadyPressedKey = false;
        keydown_k = code;
        keydown_s = shift;
    }
    // Only a key pressed from now on counts.
    void forget() {
        keydown_k = 0;
        keydown_s = 0;
    }
};

}  // namespace tinselor
