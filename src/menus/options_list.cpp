#include <algorithm>

#include "platform/keys.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

enum class Option { SpeechVolume, EffectsVolume, GameMusicVolume, MenuMusicVolume, SpeechRate, TextVoice };

struct OptionRow {
    const char* name;  // under the sounds folder
    Option option;
};

constexpr OptionRow OptionRows[] = {
    {"/help/opt_speechvol.wav", Option::SpeechVolume},  {"/help/opt_effectsvol.wav", Option::EffectsVolume},
    {"/help/opt_gamemusic.wav", Option::GameMusicVolume}, {"/help/opt_menumusic.wav", Option::MenuMusicVolume},
    {"/help/opt_rate.wav", Option::SpeechRate},          {"/help/opt_voice.wav", Option::TextVoice},
};

int32_t steppedVolume(int32_t volume, int32_t direction) {
    return std::clamp(volume + direction * PlayerOptions::VolumeStep, -10000, 0);
}

}  // namespace

void MainForm::chooseOptions() {
    MenuSpec menu;
    menu.intro = spath + "/help/options.wav";
    menu.help = menu.intro;
    for (const OptionRow& row : OptionRows) menu.items.push_back(spath + row.name);
    menu.ownKeys = [this](int16_t code, int32_t item) {
        if (code == vk::Escape) return MenuKeyOutcome{MenuKeyOutcome::Leave, 0};
        if (code != vk::Left && code != vk::Right) return MenuKeyOutcome{};
        changeOption(item, code == vk::Right ? 1 : -1);
        return MenuKeyOutcome{MenuKeyOutcome::Done};
    };
    menu_.runMenu(*this, menu);
}

// Each change is saved at once and heard at once: a sound at the new level, or the voice at its
// new pace.
void MainForm::changeOption(int32_t item, int32_t direction) {
    const OptionRow& row = OptionRows[static_cast<size_t>(item - 1)];
    Speech& voice = platform_.speech;
    switch (row.option) {
        case Option::SpeechVolume:
            options.speechVolume = steppedVolume(options.speechVolume, direction);
            writeSetting("speechvol", std::to_string(options.speechVolume));
            applyPlayerOptions();
            playback.startPlaying(menu_.menuSound, spath + row.name);
            break;
        case Option::EffectsVolume:
            options.effectsVolume = steppedVolume(options.effectsVolume, direction);
            writeSetting("effectsvol", std::to_string(options.effectsVolume));
            applyPlayerOptions();
            playback.startPlaying(menu_.menuSound, spath + "/whiphit.wav");
            break;
        case Option::GameMusicVolume:
            // The menu music plays on at its own level; the game music's is heard as a tick.
            sounds.bvol = steppedVolume(sounds.bvol, direction);
            writeSetting("bvol", std::to_string(sounds.bvol));
            game.tickAtMusicLevel();
            break;
        case Option::MenuMusicVolume:
            options.menuMusicVolume = steppedVolume(options.menuMusicVolume, direction);
            writeSetting("menuvol", std::to_string(options.menuMusicVolume));
            applyPlayerOptions();
            if (sounds.backgroundSound) sounds.backgroundSound->SetTrim(options.menuMusicVolume);
            break;
        case Option::SpeechRate:
            options.speechRate = std::clamp(options.speechRate + direction * PlayerOptions::RateStep,
                                            PlayerOptions::SlowestRate, PlayerOptions::FastestRate);
            writeSetting("speechrate", std::to_string(options.speechRate));
            applyPlayerOptions();
            voice.speak("This is how fast the text voice reads.", true);
            break;
        case Option::TextVoice: {
            // Right is the desktop's voice, Left the embedded one.
            const bool desktop = direction > 0;
            if (!voice.useDesktopVoice(desktop)) {
                voice.speak("Your desktop's speech dispatcher cannot be reached, so the embedded voice stays.", true);
                break;
            }
            writeSetting("speech", desktop ? "speechd" : "espeak");
            voice.speak(desktop ? "This is your desktop's speech dispatcher voice." : "This is the embedded voice.", true);
            break;
        }
    }
}

}  // namespace tinselor
