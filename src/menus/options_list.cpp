/*
 * Runs the options menu. Left and Right change the setting under the cursor through a table of
 * recordings and member-function handlers, Enter on the reset item restores the defaults, and
 * Escape leaves. Each volume change is clamped, written to the settings store, and applied again
 * to the sound engine and the voice, then spoken back with a word for either end of the range. The
 * speech rate and the text voice are confirmed by the text voice instead.
 */
#include "menus/options_list.h"
#include "audio/sound_names.h"

#include <algorithm>

#include "platform/keys.h"

namespace tinselor {
namespace {

// The reset row's 1-based number, which must stay equal to the position of opt_reset in Rows.
constexpr int32_t ResetItem = 8;

}  // namespace

// Row order is item order: changeOption indexes this table with the menu's 1-based item number
// minus 1.
const OptionsList::Row OptionsList::Rows[] = {
    {sounds::help::opt_speechvol, &OptionsList::changeSpeechVolume},
    {sounds::help::opt_effectsvol, &OptionsList::changeEffectsVolume},
    {sounds::help::opt_gamemusic, &OptionsList::changeGameMusicVolume},
    {sounds::help::opt_menumusic, &OptionsList::changeMenuMusicVolume},
    {sounds::help::opt_rate, &OptionsList::changeSpeechRate},
    {sounds::help::opt_voice, &OptionsList::changeTextVoice},
    {sounds::help::opt_mastervol, &OptionsList::changeMasterVolume},
    {sounds::help::opt_reset, &OptionsList::changeNothing},
};

void OptionsList::chooseOptions() {
    MenuSpec menu;
    menu.intro = playback_.soundPath(sounds::help::options);
    // The introduction doubles as the help, so F1 speaks it again.
    menu.help = menu.intro;
    // Lets Escape leave even while the introduction is still playing.
    menu.escapeDuringIntro = true;
    for (const Row& row : Rows) menu.items.push_back(playback_.soundPath(row.recording));
    menu.ownKeys = [this](int16_t code, int32_t item) {
        // Escape leaves with 0. chooseOptions ignores the result of runMenu.
        if (code == vk::Escape) return MenuKeyOutcome{MenuKeyOutcome::Leave, 0};
        if (code == vk::Return && item == ResetItem) {
            resetToDefaults();
            return MenuKeyOutcome{MenuKeyOutcome::Done};
        }
        // Enter on any item other than reset is not claimed here, so the engine ends the menu as
        // if that item had been chosen.
        if (code != vk::Left && code != vk::Right) return MenuKeyOutcome{};
        // Right raises the value by one step and Left lowers it by one step.
        changeOption(item, code == vk::Right ? 1 : -1);
        return MenuKeyOutcome{MenuKeyOutcome::Done};
    };
    engine_.runMenu(menu);
}

void OptionsList::changeOption(int32_t item, int32_t direction) {
    const Row& row = Rows[static_cast<size_t>(item - 1)];
    (this->*row.change)(row.recording, direction);
}

LevelEnd OptionsList::stepLevel(int32_t& level, Setting setting, int32_t direction, int32_t lowest) {
    // Levels run from lowest up to 0, so 0 is the top and a step past either end stays at that
    // end.
    const int32_t stepped = std::clamp(level + direction * PlayerOptions::VolumeStep, lowest, 0);
    // Moving onto -10000 from any other level needs a yes to the opt_silence question. A no leaves
    // the level and the store untouched and reports no end.
    if (stepped == -10000 && level != -10000 &&
        !playback_.askYesNoWithin(engine_.menuSound, playback_.soundPath(sounds::help::opt_silence))) {
        return LevelEnd::None;
    }
    level = stepped;
    settings_.write(setting, level);
    applyPlayerOptions(options_, sound_, voice_);
    // Where the floor is full level, Left says it can go no lower.
    if (level == lowest && (direction < 0 || level != 0)) return LevelEnd::Minimum;
    return level == 0 ? LevelEnd::Maximum : LevelEnd::None;
}

void OptionsList::retrimBackground() {
    // Only the menu music that is already playing needs its trim refreshed. The trim is looked up
    // from the kind of sound named by the recording.
    if (sounds_.backgroundSound) {
        sounds_.backgroundSound->SetTrim(sound_.level(soundKindOf(sounds_.backgroundSound->name())));
    }
}

void OptionsList::changeSpeechVolume(const char* recording, int32_t direction) {
    const LevelEnd end =
        stepLevel(options_.speechVolume, Setting::SpeechVolume, direction, options_.lowestSpeechVolume());
    playback_.sayInTurn(engine_.menuSound, spokenLevel(recording, options_.speechVolume, end));
}

void OptionsList::changeEffectsVolume(const char* recording, int32_t direction) {
    const LevelEnd end = stepLevel(options_.effectsVolume, Setting::EffectsVolume, direction, -10000);
    // The whip-hit sound is heard first, at the new effects level, followed by the spoken level.
    std::vector<std::string> heard{sounds::whiphit};
    for (std::string& word : spokenLevel(recording, options_.effectsVolume, end)) heard.push_back(std::move(word));
    playback_.sayInTurn(engine_.menuSound, heard);
}

// The menu music plays on at its own level; the game music's is heard as a tick.
void OptionsList::changeGameMusicVolume(const char* recording, int32_t direction) {
    // The game music's level is kept in sounds_.bvol rather than in options_.
    const LevelEnd end = stepLevel(sounds_.bvol, Setting::GameMusicVolume, direction, -10000);
    // The tick lets the player hear the new game music level while the menu music plays on at its
    // own level.
    host_.tickAtMusicLevel();
    playback_.sayInTurn(engine_.menuSound, spokenLevel(recording, sounds_.bvol, end));
}

void OptionsList::changeMenuMusicVolume(const char* recording, int32_t direction) {
    const LevelEnd end = stepLevel(options_.menuMusicVolume, Setting::MenuMusicVolume, direction, -10000);
    retrimBackground();
    playback_.sayInTurn(engine_.menuSound, spokenLevel(recording, options_.menuMusicVolume, end));
}

void OptionsList::changeMasterVolume(const char* recording, int32_t direction) {
    const LevelEnd end =
        stepLevel(options_.masterVolume, Setting::MasterVolume, direction, options_.lowestMasterVolume());
    retrimBackground();
    playback_.sayInTurn(engine_.menuSound, spokenLevel(recording, options_.masterVolume, end));
}

void OptionsList::changeSpeechRate(const char*, int32_t direction) {
    // The rate is an offset from 100 percent. For example, an offset of -20 is spoken as 80
    // percent.
    options_.speechRate = std::clamp(options_.speechRate + direction * PlayerOptions::RateStep,
                                     PlayerOptions::SlowestRate, PlayerOptions::FastestRate);
    settings_.write(Setting::SpeechRate, options_.speechRate);
    applyPlayerOptions(options_, sound_, voice_);
    std::string said = std::to_string(100 + options_.speechRate) + " percent";
    if (options_.speechRate == PlayerOptions::FastestRate) said += ", maximum";
    if (options_.speechRate == PlayerOptions::SlowestRate) said += ", minimum";
    voice_.speak(said + ". This is how fast the text voice reads.", true);
}

// Right is the desktop's voice, Left the embedded one.
void OptionsList::changeTextVoice(const char*, int32_t direction) {
    const bool desktop = direction > 0;
    // When the desktop voice cannot be used, nothing is written, so the stored voice setting is
    // left as it was.
    if (!voice_.useDesktopVoice(desktop)) {
        voice_.speak("Your desktop's speech dispatcher cannot be reached, so the embedded voice stays.", true);
        return;
    }
    // Stored by name, so the choice of voice is kept among the saved settings.
    settings_.write(Setting::TextVoice, desktop ? "speechd" : "espeak");
    voice_.speak(desktop ? "This is your desktop's speech dispatcher voice." : "This is the embedded voice.", true);
}

void OptionsList::resetToDefaults() {
    // The defaults come from PlayerOptions' initialisers. bvol lives outside options_, so it is
    // reset on its own line.
    options_ = PlayerOptions{};
    sounds_.bvol = 0;
    for (Setting setting : {Setting::SpeechVolume, Setting::EffectsVolume, Setting::GameMusicVolume,
                            Setting::MenuMusicVolume, Setting::SpeechRate, Setting::MasterVolume}) {
        // Every numeric setting is written as 0.
        settings_.write(setting, 0);
    }
    voice_.useDesktopVoice(false);
    // The text voice is stored as its setting row's fallback, after the embedded voice has been
    // taken back into use.
    settings_.write(Setting::TextVoice, settingRow(Setting::TextVoice).fallback);
    applyPlayerOptions(options_, sound_, voice_);
    // Retrimmed after the options are applied, so the menu music playing now is heard at the
    // restored level.
    retrimBackground();
    playback_.sayInTurn(engine_.menuSound, {sounds::help::opt_resetdone});
}

}  // namespace tinselor
