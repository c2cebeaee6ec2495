#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "audio/key_record.h"
#include "audio/place.h"
#include "audio/playback.h"
#include "audio/sound_engine.h"
#include "audio/sound_slots.h"
#include "game/field.h"
#include "game/game.h"
#include "game/game_host.h"
#include "menus/main_menu.h"
#include "menus/menu_engine.h"
#include "menus/menu_host.h"
#include "menus/options_list.h"
#include "menus/player_options.h"
#include "menus/sound_lessons.h"
#include "platform/game_settings.h"
#include "platform/platform.h"
#include "scores/online_scores.h"
#include "scores/score_book.h"
#include "scores/score_lists.h"

namespace tinselor {

// The game's one window and the owner of all its state, which it holds in parts with one job
// each (below). The parts reach back to the form only through the narrow interfaces it
// implements: the current screen (PlaceKeeper), what a game needs (GameHost) and where the
// menus lead (MenuHost).
class MainForm : private InputSink, public GameHost, public MenuHost {
public:
    explicit MainForm(Platform& platform);
    ~MainForm() override;
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Window events.
    void Form_Load();
    void Form_Unload();
    void Form_KeyDown(int16_t code, int16_t shift);
    void Form_KeyUp(int16_t code, int16_t shift);

    // Ends the program in order with this exit status; never returns.
    [[noreturn]] void shutdown(int status = 0) override;
    void MenuStart(bool dontplay = false);

    Place place() const override { return place_; }
    void setPlace(Place place) override;

    KeyRecord keys;             // the last key a waiting screen took
    SoundSlots sounds;          // every sound held between calls
    Playback playback;          // plays into the slots, waits, says numbers, asks questions
    Field field;                // the game as it stands, without a sound
    Game game;                  // drives the field by its timers and keys, and makes it heard
    GameSettings settings;      // the player's settings, by name
    OnlineScores onlineScores;  // the calls on the web service and the files they keep
    ScoreBook scoreBook;        // the local table, the boards, the last game's and the pending score
    PlayerOptions options;      // the levels and the voice chosen in the options list
    MenuEngine menus;           // speaks a menu and takes its keys
    OptionsList optionsList;    // F3 in the main menu
    SoundsList soundsList;      // F2 in the main menu
    MainMenu mainMenu;          // the main menu and the difficulty menu, with what each entry does
    ScoreLists scoreLists;      // the lists of ten scores read aloud

    // --- Public fields ---------------------------------------------------------------------
    std::string userid;  // the player's name
    std::string menpath;
    std::string spath;

    // --- Controls --------------------------------------------------------------------------
    Label lblM, lblC;

    // --- Player name and settings ----------------------------------------------------------
    // Heard before the name is asked, which a damaged file may be the reason for.
    void tellIfSettingsDamaged();
    void askPlayerName();
    // How to get help and skip the music, after a name was first given.
    void welcomeNewPlayer();
    void loadBackgroundVolume();
    void applyBackgroundVolume() override;
    void decorateLabels();

    // --- Score files -----------------------------------------------------------------------
    void migrateScoreFiles();
    void moveSecretsToPlayerFolder();
    void loadLocalScores();
    void saveLocalScores();

    // --- Where the menus lead, and the game's end ------------------------------------------
    void beginGame(int32_t difficulty) override;
    void tickAtMusicLevel() override;
    void tellUnsavedSettings() override;
    void readLocalScores() override;
    void openOnlineBoards() override;
    void gameOver(int32_t score, bool scoreClosed) override;

    Platform& platform() { return platform_; }
    EventPump& pump() { return platform_.pump; }
    SoundEngine& soundEngine() { return sound_; }

private:
    void onKeyDown(int16_t code, int16_t shift) override { Form_KeyDown(code, shift); }
    void onKeyUp(int16_t code, int16_t shift) override { Form_KeyUp(code, shift); }
    void onCloseRequested() override { Form_Unload(); }
    // A game under way pauses while the window is away, and says so when it is back.
    void onFocusChanged(bool focused) override;
    void pauseWhileAway();

    void runGameKey(int16_t code, int16_t shift);

    Platform& platform_;
    SoundEngine sound_;
    Place place_ = Place::None;
    bool shuttingDown_ = false;
    bool newPlayer_ = false;  // the name was asked in this run
    bool windowAway_ = false;
    bool pausedWhileAway_ = false;
    // While the window is away during something spoken in a game, looks for play to go on.
    std::unique_ptr<Timer> awayCheck_;
};

}  // namespace tinselor
