#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "audio/key_record.h"
#include "audio/place.h"
#include "audio/playback.h"
#include "audio/sound_engine.h"
#include "audio/sound_slots.h"
#include "menus/menu_engine.h"
#include "menus/menu_host.h"
#include "menus/options_list.h"
#include "menus/sound_lessons.h"
#include "platform/event_pump.h"
#include "scores/score_book.h"

namespace tinselor {

// The main menu and the difficulty menu it leads through, with what each entry does.
class MainMenu {
public:
    MainMenu(MenuEngine& engine, SoundEngine& sound, Playback& playback, EventPump& pump, KeyRecord& keys,
             SoundSlots& sounds, PlaceKeeper& places, ScoreBook& scores, OptionsList& options,
             SoundsList& lessons, MenuHost& host);

    // Runs until a game has begun. The score lists come back here by returning instead of calling
    // this anew, so a player who visits them a thousand times does not pile up a thousand menus.
    void run(bool dontplay);
    // 1 easy, 2 hard, 0 when the player turned back.
    int32_t runDifficultyMenu();

private:
    // True once a game has begun, which leaves the menu.
    using Action = bool (MainMenu::*)();
    struct Entry {
        const char* recording;  // under the sounds folder
        Action action;
    };
    // Lists reached by a key of their own rather than by an entry.
    struct KeyedList {
        int16_t key;
        Action action;
    };
    static const Entry Entries[];
    static const KeyedList KeyedLists[];

    MenuSpec menuOfRecordings(const char* intro, const std::vector<std::string>& items, const char* help) const;

    bool playGame();
    bool testSpeakers();
    bool readLocalScores();
    bool openOnlineBoards();
    bool postScore();
    bool exitGame();
    bool learnSounds();
    bool chooseOptions();

    MenuEngine& engine_;
    SoundEngine& sound_;
    Playback& playback_;
    EventPump& pump_;
    KeyRecord& keys_;
    SoundSlots& sounds_;
    PlaceKeeper& places_;
    ScoreBook& scores_;
    OptionsList& options_;
    SoundsList& lessons_;
    MenuHost& host_;
};

}  // namespace tinselor
