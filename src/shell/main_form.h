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

// The game's one window and the owner of all its state, much of it in parts with one job each
// (the key record, the sound slots, the score book, the menus, the online scores). The parts
// reach back to the form only through the narrow interfaces it implements: the current screen
// (PlaceKeeper) and where the menus lead (MenuHost).
class MainForm : private InputSink, public PlaceKeeper, public MenuHost {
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

    KeyRecord keys;
    SoundSlots sounds;
    Playback playback;
    ScoreBook scoreBook;
    GameSettings settings;
    PlayerOptions options;
    MenuEngine menus;
    OptionsList optionsList;
    SoundsList soundsList;
    MainMenu mainMenu;
    OnlineScores onlineScores;
    ScoreLists scoreLists;

    // --- Public fields ---------------------------------------------------------------------
    std::string wdir;     // walk direction, "l" or "r"
    std::string userid;   // the player's name
    int32_t diflev = 1;   // 1 easy, 2 hard
    int32_t bgifts = 0, cgifts = 0, tbgifts = 0, tcgifts = 0;
    std::string menpath;
    std::string spath;
    int32_t loc = 15;
    int32_t level = 0;
    int32_t numOfGifts = 0;
    int32_t GiftsToGet = 0;

    // --- Controls --------------------------------------------------------------------------
    std::unique_ptr<Timer> tmrLaunch, tmrWalk, tmrDropAGift;
    std::array<std::unique_ptr<Timer>, 31> tmrGift;  // index 0 exists from the start, 1-30 from start-up
    Label lblM, lblC;

    // --- Private state of the game (public so each subsystem's file and the tests reach it) -
    int32_t score = 0;
    int32_t bonusSquare = 0;
    bool bonusTaken = false;
    bool secretsOn = false, superweaponUsed = false;
    bool alarmsOn = true;
    bool sleighOut = false;
    std::array<int32_t, 31> slotKind{};
    std::array<bool, 31> slotActive{};
    int32_t giftsFalling = 0, dropInterval = 0, fallInterval = 0;
    bool wallHeard = false;      // the walk repeat has already bumped into the end of the row

    // --- Start-up and shut-down ------------------------------------------------------------
    void createGiftTimers();

    // --- Player name and settings ----------------------------------------------------------
    // Heard before the name is asked, which a damaged file may be the reason for.
    void tellIfSettingsDamaged();
    void askPlayerName();
    void loadBackgroundVolume();
    void applyBackgroundVolume();
    void decorateLabels();

    // --- Score files -----------------------------------------------------------------------
    void migrateScoreFiles();
    void loadLocalScores();
    void saveLocalScores();

    // --- Operations the game and the online scores will fill in ----------------------------
    void startGame();
    void clearAllGifts(bool award);
    void walk(const std::string& direction, const std::string& source);
    void confirmQuit();
    void freezeFalling();
    void resumeFalling();
    void toggleAlarms();
    // Silences the alarms while something is said in a game; true when they were sounding.
    bool hushAlarms();
    // Sets them again from the slots, if they were sounding when hushed.
    void resumeAlarms(bool hushed);
    // The game waits, its alarms quiet, while `speak` runs (the S report and F1's help).
    void speakWhileGameWaits(const std::function<void()>& speak);
    void bumpIntoWall();
    // Cues that tell without startling: the bump at the end of the row, the pause's loop.
    static constexpr int32_t SoftCueVolume = -1200;
    void tickAtMusicLevel() override;
    void crackWhip();
    void stun();
    void reportStatus(bool final, bool deduct);
    std::string secretsFile() const;
    void activateSecrets();
    void pauseGame();
    void unpauseGame();
    void collectPointBonus();
    void fireSuperweapon();
    void announceLevel();
    void completeLevel();
    void endGame(bool won);
    void stopGame();
    void awardSecrets();
    // While something is spoken or asked during a game, the game's timer ticks do nothing.
    bool gameTimersIdle() const;
    int32_t drawFreeSquare();
    void dropGift();
    void giftTimerTick(int32_t square);
    void landGift(int32_t square);
    void updateAlarms();
    void stopAlarms();
    void launchSleigh();
    void sleighFlightStep(int32_t square);
    void sleighEscaped();
    void walkTimerTick();
    void stepTaken();
    void whipHit();
    void beginGame(int32_t difficulty) override;
    void readLocalScores() override;
    void openOnlineBoards() override;
    void postScore() override;
    void postPendingScore(int32_t score);

    Platform& platform() { return platform_; }
    EventPump& pump() { return platform_.pump; }
    SoundEngine& soundEngine() { return sound_; }

private:
    void onKeyDown(int16_t code, int16_t shift) override { Form_KeyDown(code, shift); }
    void onKeyUp(int16_t code, int16_t shift) override { Form_KeyUp(code, shift); }
    void onCloseRequested() override { Form_Unload(); }

    void runGameKey(int16_t code, int16_t shift);

    void readPendingScoreFile();
    void writePendingScoreBack();

    Platform& platform_;
    SoundEngine sound_;
    Place place_ = Place::None;
    bool shuttingDown_ = false;
};

}  // namespace tinselor
