#include "menus/player_options.h"

#include <algorithm>

namespace tinselor {

PlayerOptions loadPlayerOptions(const GameSettings& settings) {
    auto level = [&settings](Setting setting) { return std::clamp(settings.readNumber(setting), -10000, 0); };
    PlayerOptions options;
    options.speechVolume = level(Setting::SpeechVolume);
    options.effectsVolume = level(Setting::EffectsVolume);
    options.menuMusicVolume = level(Setting::MenuMusicVolume);
    options.speechRate =
        std::clamp(settings.readNumber(Setting::SpeechRate), PlayerOptions::SlowestRate, PlayerOptions::FastestRate);
    return options;
}

void applyPlayerOptions(const PlayerOptions& options, SoundEngine& sound, Speech& voice) {
    sound.setLevel(SoundKind::Speech, options.speechVolume);
    sound.setLevel(SoundKind::Effect, options.effectsVolume);
    sound.setLevel(SoundKind::MenuMusic, options.menuMusicVolume);
    voice.setVolume(options.speechVolume);
    voice.setRate(options.speechRate);
}

}  // namespace tinselor
