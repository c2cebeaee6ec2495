#pragma once
#include <cstdint>

#include "audio/sound_engine.h"
#include "platform/game_settings.h"
#include "platform/speech.h"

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

// As stored, each brought within its range: a hand-edited file cannot make a sound louder than
// full or the voice faster than it can speak.
PlayerOptions loadPlayerOptions(const GameSettings& settings);
// Puts the levels and the pace in force, for the sounds playing and those still to come.
void applyPlayerOptions(const PlayerOptions& options, SoundEngine& sound, Speech& voice);

}  // namespace tinselor
