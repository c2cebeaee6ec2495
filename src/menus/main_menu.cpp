/*
 * Builds the main menu from a table of recordings paired with member-function actions, runs it
 * through MenuEngine in a loop, and carries out each choice. An action returns true only when the
 * menu is to be left, which playGame does once a game has begun. F2 and F3 reach the sound lessons
 * and the options through ownKeys, which maps them to numbers past the six entries. The difficulty
 * menu is built the same way from its own table.
 */
#include "menus/main_menu.h"
#include "audio/sound_names.h"

#include <iterator>

#include "platform/keys.h"

namespace tinselor {
namespace {

// The difficulty menu also chooses which online board to hear; its last item turns back.
struct DifficultyRow {
    const char* recording;  // under the sounds folder
    int32_t difficulty;     // 0: back
};

// Rows are spoken in this order, and the chosen row's difficulty is returned. The third row gives
// 0, which playGame treats as turning back.
constexpr DifficultyRow DifficultyRows[] = {{sounds::menu::dif1, 1}, {sounds::menu::dif2, 2}, {sounds::menu::rtpm, 0}};

}  // namespace

const MainMenu::Entry MainMenu::Entries[] = {
    {sounds::menu::main1, &MainMenu::playGame},        {sounds::menu::main2, &MainMenu::testSpeakers},
    {sounds::menu::main3, &MainMenu::readLocalScores}, {sounds::menu::main4, &MainMenu::openOnlineBoards},
    {sounds::menu::main5, &MainMenu::postScore},       {sounds::menu::main6, &MainMenu::exitGame},
};

const MainMenu::KeyedList MainMenu::KeyedLists[] = {
    {vk::F2, &MainMenu::learnSounds},
    {vk::F3, &MainMenu::chooseOptions},
};

MainMenu::MainMenu(MenuEngine& engine, SoundEngine& sound, Playback& playback, EventPump& pump, KeyRecord& keys,
                   SoundSlots& sounds, PlaceKeeper& places, ScoreBook& scores, OptionsList& options,
                   SoundsList& lessons, MenuHost& host)
    : engine_(engine),
      sound_(sound),
      playback_(playback),
      pump_(pump),
      keys_(keys),
      sounds_(sounds),
      places_(places),
      scores_(scores),
      options_(options),
      lessons_(lessons),
      host_(host) {}

// Turns names under the sounds folder into the full paths that MenuSpec expects, keeping their
// order.
MenuSpec MainMenu::menuOfRecordings(const char* intro, const std::vector<std::string>& items, const char* help) const {
    MenuSpec menu;
    menu.intro = playback_.soundPath(intro);
    for (const std::string& item : items) menu.items.push_back(playback_.soundPath(item));
    menu.help = playback_.soundPath(help);
    return menu;
}

void MainMenu::run(bool dontplay) {
    // With dontplay the menu music is neither loaded nor started, and backgroundSound keeps
    // whatever it already held.
    if (!dontplay) {
        sounds_.backgroundSound = sound_.LoadSound(playback_.soundPath(sounds::menu::menu));
        sounds_.backgroundSound->Play(Sound::PlayLooping);
    }
    std::vector<std::string> items;
    for (const Entry& entry : Entries) items.emplace_back(entry.recording);
    MenuSpec mainMenu = menuOfRecordings(sounds::menu::mainintro, items, sounds::help::mainmenu);
    // A keyed list leaves the menu with a number past the entries'.
    mainMenu.ownKeys = [](int16_t code, int32_t) {
        for (size_t i = 0; i < std::size(KeyedLists); ++i) {
            if (KeyedLists[i].key == code) {
                // For example, F3 is at index 1, so the menu returns 6 + 1 + 1 = 8. run then takes
                // 8 - 1 = 7, which is past the six entries and selects KeyedLists[1].
                return MenuKeyOutcome{MenuKeyOutcome::Leave, static_cast<int32_t>(std::size(Entries) + i + 1)};
            }
        }
        return MenuKeyOutcome{};
    };
    for (;;) {
        // Settings are saved off the game thread, so a failure is heard here, between choices,
        // after the game or the options that changed them.
        host_.tellUnsavedSettings();
        // This menu has no Escape handling and no intro escape, so runMenu returns 1 to 6 from
        // Enter or 7 to 8 from a keyed list. Subtracting 1 gives the zero-based index.
        const auto chosen = static_cast<size_t>(engine_.runMenu(mainMenu) - 1);
        const Action action =
            chosen < std::size(Entries) ? Entries[chosen].action : KeyedLists[chosen - std::size(Entries)].action;
        // Calls the chosen member function on this menu. Returning true stops the loop and leaves
        // run.
        if ((this->*action)()) return;
    }
}

int32_t MainMenu::runDifficultyMenu() {
    std::vector<std::string> items;
    for (const DifficultyRow& row : DifficultyRows) items.emplace_back(row.recording);
    const int32_t chosen = engine_.runMenu(menuOfRecordings(sounds::menu::difmenu, items, sounds::help::difmenu));
    // This menu has no own keys, so chosen is always 1 to 3 and indexes a row directly.
    return DifficultyRows[static_cast<size_t>(chosen - 1)].difficulty;
}

bool MainMenu::playGame() {
    // A score still waiting to be posted makes the player confirm before a new game starts. A no
    // stays in the menu.
    if (scores_.holdsPendingScore() && !playback_.askYesNo(2)) return false;
    const int32_t difficulty = runDifficultyMenu();
    if (difficulty == 0) return false;
    host_.beginGame(difficulty);
    return true;
}

bool MainMenu::testSpeakers() {
    places_.setPlace(Place::TestSpeak);
    // The menu music is turned down while the speaker test plays and set back to 0 once
    // playAndWait has returned.
    sounds_.backgroundSound->SetVolume(-100);
    playback_.playAndWait(sounds_.oneplay, playback_.soundPath(sounds::menu::testspeak));
    sounds_.backgroundSound->SetVolume(0);
    return false;
}

bool MainMenu::readLocalScores() {
    host_.readLocalScores();
    return false;
}

bool MainMenu::openOnlineBoards() {
    host_.openOnlineBoards();
    return false;
}

bool MainMenu::postScore() {
    scores_.postScore();
    return false;
}

bool MainMenu::exitGame() {
    // The music is stopped first because the exit recording is played in the same backgroundSound
    // slot.
    sounds_.backgroundSound->Stop();
    playback_.startPlaying(sounds_.backgroundSound, playback_.soundPath(sounds::menu::exiting));
    places_.setPlace(Place::Intro);
    // Keys pressed before the goodbye are forgotten, so only a Space or Return pressed while it
    // plays can cut it short.
    keys_.forget();
    while (sounds_.backgroundSound->GetStatus() == Sound::StatusPlaying) {
        if (keys_.keydown_k == vk::Space || keys_.keydown_k == vk::Return) {
            sounds_.backgroundSound->Stop();
        } else {
            pump_.wait();
        }
    }
    host_.shutdown(0);
    return true;  // never reached: the program has ended
}

bool MainMenu::learnSounds() {
    lessons_.learnSounds();
    return false;
}

bool MainMenu::chooseOptions() {
    options_.chooseOptions();
    return false;
}

}  // namespace tinselor
