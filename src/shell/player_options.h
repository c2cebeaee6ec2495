#pragma once
#include <cstdint>
#include <string>

namespace tinselor {

// What the player chose in the options list, beside the game music's `bvol`. Volumes are in
// hundredths of a dB of attenuation, -10000 .. 0, like `bvol`.
struct PlayerOptions {
    static constexpr int32_t VolumeStep = 200;  // as Home and End step the game music
    static constexpr int32_t RateStep = 10;
    static constexpr int32_t SlowestRate = -50;
    static constexpr int32_t FastestRate = 100;

    int32_t speechVolume = 0;
    int32_t effectsVolume = 0;
    int32_t menuMusicVolume = 0;
    int32_t speechRate = 0;  // percent faster than the text voice's normal pace
};

// A stored number as the game wrote it. Text that is not a number reads as 0 (full volume, normal
// pace), as a fresh install would have it; a number too large for its type as the nearest end.
int32_t parseVolume(const std::string& text);

}  // namespace tinselor
