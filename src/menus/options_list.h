#pragma once
#include <cstdint>

#include "audio/playback.h"
#include "audio/sound_engine.h"
#include "audio/sound_slots.h"
#include "menus/menu_engine.h"
#include "menus/menu_host.h"
#include "menus/player_options.h"
#include "platform/game_settings.h"
#include "platform/speech.h"

namespace tinselor {

// F3 in the main menu: the levels and the voice, changed with Left and Right. Each change is
// saved at once and heard at once: a sound at the new level, or the voice at its new pace, then
// the new level in words. Speech cannot be turned down out of hearing, a level that would fall
// silent asks first, and the last item puts every option back to its default.
class OptionsList {
public:
    OptionsList(MenuEngine& engine, SoundEngine& sound, Playback& playback, SoundSlots& sounds, Speech& voice,
                GameSettings& settings, PlayerOptions& options, MenuHost& host)
        : engine_(engine),
          sound_(sound),
          playback_(playback),
          sounds_(sounds),
          voice_(voice),
          settings_(settings),
          options_(options),
          host_(host) {}

    void chooseOptions();
    // Item from 1 as the list speaks it; direction -1 (Left) or 1 (Right).
    void changeOption(int32_t item, int32_t direction);
    void resetToDefaults();

private:
    using Change = void (OptionsList::*)(const char* recording, int32_t direction);
    struct Row {
        const char* recording;  // under the sounds folder
        Change change;
    };
    static const Row Rows[];

    void changeSpeechVolume(const char* recording, int32_t direction);
    void changeEffectsVolume(const char* recording, int32_t direction);
    void changeGameMusicVolume(const char* recording, int32_t direction);
    void changeMenuMusicVolume(const char* recording, int32_t direction);
    void changeSpeechRate(const char* recording, int32_t direction);
    void changeTextVoice(const char* recording, int32_t direction);
    void changeMasterVolume(const char* recording, int32_t direction);
    void changeNothing(const char*, int32_t) {}
    // Steps one of the levels, no lower than `lowest`, keeps it and puts it in force; a step to
    // silence is taken only when the player says yes. Tells which end the level is at.
    LevelEnd stepLevel(int32_t& level, Setting setting, int32_t direction, int32_t lowest);
    // The menu music (or the game's, in a game) heard at once at its new level.
    void retrimBackground();

    MenuEngine& engine_;
    SoundEngine& sound_;
    Playback& playback_;
    SoundSlots& sounds_;
    Speech& voice_;
    GameSettings& settings_;
    PlayerOptions& options_;
    MenuHost& host_;
};

}  // namespace tinselor
