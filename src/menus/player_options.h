#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
    // Speech and the master volume together never go below this: the player must always hear
    // the options list to turn a volume back up. 20 dB down is still clear over the game's music.
    static constexpr int32_t SpeechFloor = -2000;

    int32_t speechVolume = 0;
    int32_t effectsVolume = 0;
    int32_t menuMusicVolume = 0;
    int32_t speechRate = 0;  // percent faster than the text voice's normal pace
    int32_t masterVolume = 0;  // heard on top of every other level, the text voice's included

    // The lowest the speech volume may go with this master volume, and the other way round.
    int32_t lowestSpeechVolume() const { return std::min(0, SpeechFloor - masterVolume); }
    int32_t lowestMasterVolume() const { return std::min(0, SpeechFloor - speechVolume); }
};

// As stored, each brought within its range: a hand-edited file cannot make a sound louder than
// full, the voice faster than it can speak, or the speech too quiet to hear.
PlayerOptions loadPlayerOptions(const GameSettings& settings);
// Puts the levels and the pace in force, for the sounds playing and those still to come.
void applyPlayerOptions(const PlayerOptions& options, SoundEngine& sound, Speech& voice);

// A level as the options list speaks it: 100 percent at full, one percent for each dB down, so
// each step is two percent and silence is 0.
int32_t levelPercent(int32_t volume);

enum class LevelEnd { None, Maximum, Minimum };

// The recordings that tell a level after a change, in speaking order, as paths under the sounds
// folder: the option's name, the percent in number words, "percent", and the end it reached.
std::vector<std::string> spokenLevel(const std::string& optionName, int32_t volume, LevelEnd end);

}  // namespace tinselor
