/*
 * Reads the player's volumes and speech pace from the settings, bounds them, and passes them to
 * the sound engine and the text voice.
 */
#include <algorithm>

#include "shell/main_form.h"

namespace tinselor {

void MainForm::loadPlayerOptions() {
    // A missing setting reads as "0"; "-12000" is bounded to -10000 and "500" to 0.
    auto level = [this](const char* key) { return std::clamp(parseVolume(readSetting(key, "0")), -10000, 0); };
    options.speechVolume = level("speechvol");
    options.effectsVolume = level("effectsvol");
    options.menuMusicVolume = level("menuvol");
    options.speechRate =
        std::clamp(parseVolume(readSetting("speechrate", "0")), PlayerOptions::SlowestRate, PlayerOptions::FastestRate);
    applyPlayerOptions();
}

void MainForm::applyPlayerOptions() {
    sound_.setLevel(SoundKind::Speech, options.speechVolume);
    sound_.setLevel(SoundKind::Effect, options.effectsVolume);
    sound_.setLevel(SoundKind::MenuMusic, options.menuMusicVolume);
    // The speech volume sets both the engine's speech level and the text voice.
    platform_.speech.setVolume(options.speechVolume);
    platform_.speech.setRate(options.speechRate);
}

}  // namespace tinselor
