#include "menus/options_list.h"
#include "audio/sound_names.h"

#include <algorithm>

#include "platform/keys.h"

namespace tinselor {
namespace {

int32_t steppedVolume(int32_t volume, int32_t direction) {
    return std::clamp(volume + direction * PlayerOptions::VolumeStep, -10000, 0);
}

}  // namespace

const OptionsList::Row OptionsList::Rows[] = {
    {sounds::help::opt_speechvol, &OptionsList::changeSpeechVolume},
    {sounds::help::opt_effectsvol, &OptionsList::changeEffectsVolume},
    {sounds::help::opt_gamemusic, &OptionsList::changeGameMusicVolume},
    {sounds::help::opt_menumusic, &OptionsList::changeMenuMusicVolume},
    {sounds::help::opt_rate, &OptionsList::changeSpeechRate},
    {sounds::help::opt_voice, &OptionsList::changeTextVoice},
};

void OptionsList::chooseOptions() {
    MenuSpec menu;
    menu.intro = playback_.soundPath(sounds::help::options);
    menu.help = menu.intro;
    menu.escapeDuringIntro = true;
    for (const Row& row : Rows) menu.items.push_back(playback_.soundPath(row.recording));
    menu.ownKeys = [this](int16_t code, int32_t item) {
        if (code == vk::Escape) return MenuKeyOutcome{MenuKeyOutcome::Leave, 0};
        if (code != vk::Left && code != vk::Right) return MenuKeyOutcome{};
        changeOption(item, code == vk::Right ? 1 : -1);
        return MenuKeyOutcome{MenuKeyOutcome::Done};
    };
    engine_.runMenu(menu);
}

void OptionsList::changeOption(int32_t item, int32_t direction) {
    const Row& row = Rows[static_cast<size_t>(item - 1)];
    (this->*row.change)(row.recording, direction);
}

void OptionsList::stepLevel(int32_t& level, Setting setting, int32_t direction) {
    level = steppedVolume(level, direction);
    settings_.write(setting, level);
    applyPlayerOptions(options_, sound_, voice_);
}

void OptionsList::changeSpeechVolume(const char* recording, int32_t direction) {
    stepLevel(options_.speechVolume, Setting::SpeechVolume, direction);
    playback_.startPlaying(engine_.menuSound, playback_.soundPath(recording));
}

void OptionsList::changeEffectsVolume(const char*, int32_t direction) {
    stepLevel(options_.effectsVolume, Setting::EffectsVolume, direction);
    playback_.startPlaying(engine_.menuSound, playback_.soundPath(sounds::whiphit));
}

// The menu music plays on at its own level; the game music's is heard as a tick.
void OptionsList::changeGameMusicVolume(const char*, int32_t direction) {
    sounds_.bvol = steppedVolume(sounds_.bvol, direction);
    settings_.write(Setting::GameMusicVolume, sounds_.bvol);
    host_.tickAtMusicLevel();
}

void OptionsList::changeMenuMusicVolume(const char*, int32_t direction) {
    stepLevel(options_.menuMusicVolume, Setting::MenuMusicVolume, direction);
    if (sounds_.backgroundSound) sounds_.backgroundSound->SetTrim(options_.menuMusicVolume);
}

void OptionsList::changeSpeechRate(const char*, int32_t direction) {
    options_.speechRate = std::clamp(options_.speechRate + direction * PlayerOptions::RateStep,
                                     PlayerOptions::SlowestRate, PlayerOptions::FastestRate);
    settings_.write(Setting::SpeechRate, options_.speechRate);
    applyPlayerOptions(options_, sound_, voice_);
    voice_.speak("This is how fast the text voice reads.", true);
}

// Right is the desktop's voice, Left the embedded one.
void OptionsList::changeTextVoice(const char*, int32_t direction) {
    const bool desktop = direction > 0;
    if (!voice_.useDesktopVoice(desktop)) {
        voice_.speak("Your desktop's speech dispatcher cannot be reached, so the embedded voice stays.", true);
        return;
    }
    settings_.write(Setting::TextVoice, desktop ? "speechd" : "espeak");
    voice_.speak(desktop ? "This is your desktop's speech dispatcher voice." : "This is the embedded voice.", true);
}

}  // namespace tinselor
