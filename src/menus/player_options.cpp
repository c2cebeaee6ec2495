/*
 * Reads the player's levels and voice pace from the stored settings, puts them in force on the
 * sound engine and the text voice, and builds the recordings that speak a level after a change.
 * Loading clamps every level to -10000 .. 0 and then keeps speech and master together at or above
 * SpeechFloor. Applying adds the master level to each of the other levels.
 */
#include "menus/player_options.h"
#include "audio/sound_names.h"

#include <algorithm>

#include "audio/number_words.h"

namespace tinselor {

PlayerOptions loadPlayerOptions(const GameSettings& settings) {
    auto level = [&settings](Setting setting) { return std::clamp(settings.readNumber(setting), -10000, 0); };
    PlayerOptions options;
    // Speech is bounded first and master is bounded by it. A stored speech level of -1500 lets
    // master go no lower than -500, so the two sum to at least -2000.
    options.speechVolume = std::max(level(Setting::SpeechVolume), PlayerOptions::SpeechFloor);
    options.masterVolume = std::max(level(Setting::MasterVolume), options.lowestMasterVolume());
    options.effectsVolume = level(Setting::EffectsVolume);
    options.menuMusicVolume = level(Setting::MenuMusicVolume);
    options.speechRate =
        std::clamp(settings.readNumber(Setting::SpeechRate), PlayerOptions::SlowestRate, PlayerOptions::FastestRate);
    return options;
}

void applyPlayerOptions(const PlayerOptions& options, SoundEngine& sound, Speech& voice) {
    // A sum below silence is held at silence: effects at -8000 with master at -3000 gives -10000,
    // not -11000.
    auto withMaster = [&options](int32_t volume) { return std::max(volume + options.masterVolume, -10000); };
    sound.setLevel(SoundKind::Speech, withMaster(options.speechVolume));
    sound.setLevel(SoundKind::Effect, withMaster(options.effectsVolume));
    sound.setLevel(SoundKind::MenuMusic, withMaster(options.menuMusicVolume));
    // The game music gets only the master level here.
    sound.setLevel(SoundKind::GameMusic, options.masterVolume);
    voice.setVolume(withMaster(options.speechVolume));
    voice.setRate(options.speechRate);
}

// The division truncates toward zero: -150 (1.5 dB down) gives 100 - 1 = 99, and -10000 gives 0.
int32_t levelPercent(int32_t volume) { return 100 + std::clamp(volume, -10000, 0) / 100; }

std::vector<std::string> spokenLevel(const std::string& optionName, int32_t volume, LevelEnd end) {
    std::vector<std::string> words{optionName};
    // Each number word is placed under the numbers folder.
    for (const std::string& word : numberWordFiles(levelPercent(volume))) words.push_back("numbers/" + word);
    words.push_back(sounds::numbers::percent);
    if (end == LevelEnd::Maximum) words.push_back(sounds::help::opt_max);
    if (end == LevelEnd::Minimum) words.push_back(sounds::help::opt_min);
    return words;
}

}  // namespace tinselor
