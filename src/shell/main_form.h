#pragma once
#include <array>
#include <functional>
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
#include "menus/menu_engine.h"
#include "platform/platform.h"
#include "scores/board_cache.h"
#include "scores/local_score_table.h"
#include "scores/score_entry.h"
#include "scores/score_list.h"
#include "shell/player_options.h"

namespace tinselor {

// The game's one window and the owner of all its state, which it holds in parts with one job
// each (below). The menus and the scores are still methods of this class, each kept in the
// source file of its subsystem; they share the fields below, which is how the game hands state
// from one screen to the next.
class MainForm : private InputSink, public GameHost {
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
    [[noreturn]] void shutdown(int status = 0);
    void MenuStart(bool dontplay = false);

    Place place() const override { return place_; }
    void setPlace(Place place) override;

    KeyRecord keys;      // the last key a waiting screen took
    SoundSlots sounds;   // every sound held between calls
    Playback playback;   // plays into the slots, waits, says numbers, asks questions
    Field field;         // the game as it stands, without a sound
    Game game;           // drives the field by its timers and keys, and makes it heard

    // --- Public fields ---------------------------------------------------------------------
    std::string userid;   // the player's name
    std::string menpath;
    std::string spath;

    // --- Controls --------------------------------------------------------------------------
    Label lblM, lblC;

    // --- Private state of the game (public so each subsystem's file and the tests reach it) -
    bool scoreClosed = false;
    bool pendingScoreFlag = false;
    int32_t pendingScore = 0;
    bool pendingFileWritten = false;
    std::string boardId;
    PlayerOptions options;
    LocalScoreTable localScores;
    bool localScoresLoaded = false;  // a table never loaded must never be saved over the stored one
    ScoreEntry newScore;
    Boards boards;

    // --- Start-up and shut-down ------------------------------------------------------------
    std::string pendingScoreFile() const;

    // --- Player name and settings ----------------------------------------------------------
    // Heard before the name is asked, which a damaged file may be the reason for.
    void tellIfSettingsDamaged();
    void askPlayerName();
    void loadBackgroundVolume();
    void applyBackgroundVolume() override;
    void decorateLabels();
    // The levels and the voice chosen in the options list, read at start-up and put in force.
    void loadPlayerOptions();
    void applyPlayerOptions();
    std::string readSetting(const std::string& key, const std::string& fallback);
    void writeSetting(const std::string& key, const std::string& value);

    // --- Menus -----------------------------------------------------------------------------
    MenuEngine& menuEngine() { return menu_; }
    // A menu of the menu folder's recordings, with its F1 help (a path under the sounds folder).
    MenuSpec menuOfMenuFolder(const std::string& intro, const std::string& itemList, const std::string& help);
    int32_t runDifficultyMenu();
    // F2 in the main menu: every sound that matters in play, described and played on Enter.
    void learnSounds();
    // F3 in the main menu: the levels and the voice, changed with Left and Right and saved.
    void chooseOptions();
    void changeOption(int32_t item, int32_t direction);

    // --- Score files -----------------------------------------------------------------------
    void migrateScoreFiles();
    void loadLocalScores();
    void saveLocalScores();
    void loadBoards();

    // --- Online scores ---------------------------------------------------------------------
    // A post, or a visit to the online boards, begins a sequence of web calls; once one of them
    // has had no answer at all, the rest of the sequence fail at once instead of waiting again.
    void beginWebSequence() { serviceUnreachable_ = false; }
    // Blocks until the answer comes, the player gives up the wait with Esc, or the window is
    // closed; the wait is heard as a soft tick. Any failure gives the empty text.
    std::string webRequest(const std::string& pathAndQuery);
    bool confirmPost();
    // Sends the score and says whether it was taken; a score not taken becomes the pending one.
    bool sendScoreAndTell(int32_t points);
    void keepPendingScore(int32_t points);
    void removePendingScoreFile();
    enum class BoardsFetch { Kept, NotDownloaded, NotKept };
    BoardsFetch fetchBoards();
    bool boardsCached() const;
    void checkVersion();
    void readEasyBoard();
    void readHardBoard();
    void readScoreList(const ScoreList& list);

    // --- Online scores and the game's end ------------------------------------------------
    void readLocalScores();
    void openOnlineBoards();
    void postScore();
    void postPendingScore(int32_t score);
    void gameOver(int32_t score, bool scoreClosed) override;

    Platform& platform() { return platform_; }
    EventPump& pump() { return platform_.pump; }
    SoundEngine& soundEngine() { return sound_; }

private:
    void onKeyDown(int16_t code, int16_t shift) override { Form_KeyDown(code, shift); }
    void onKeyUp(int16_t code, int16_t shift) override { Form_KeyUp(code, shift); }
    void onCloseRequested() override { Form_Unload(); }

    void runGameKey(int16_t code, int16_t shift);
    // True once the call has finished; false when the player gave up waiting.
    bool waitForWebCall(const HttpCall& call);

    void readPendingScoreFile();
    void writePendingScoreBack();
    void speakerTest();
    void exitGame();

    Platform& platform_;
    SoundEngine sound_;
    MenuEngine menu_;
    Place place_ = Place::None;
    bool shuttingDown_ = false;
    bool webCallAbandoned_ = false;
    bool serviceUnreachable_ = false;
};

}  // namespace tinselor
