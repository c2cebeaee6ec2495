#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/dshow8.h"
#include "audio/sound_engine.h"
#include "menus/menu_engine.h"
#include "platform/platform.h"
#include "menus/player_options.h"
#include "platform/game_settings.h"
#include "scores/score_book.h"
#include "scores/score_list.h"
#include "shell/place.h"

namespace tinselor {

// The game's one window and the owner of all its state. Every subsystem's operations are
// methods of this class, each kept in the source file of its subsystem; they share the fields
// below, which is how the game hands state from one screen to the next.
class MainForm : private InputSink {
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

    Place place() const { return place_; }
    void setPlace(Place place);

    // --- Public fields ---------------------------------------------------------------------
    SoundHandle speech;   // spoken prompts and numbers
    std::string wdir;     // walk direction, "l" or "r"
    SoundHandle oneplay;  // one-shot effects and prompts
    std::string userid;   // the player's name
    int32_t diflev = 1;   // 1 easy, 2 hard
    SoundHandle w;        // whip, bonus and secret effects
    int32_t bgifts = 0, cgifts = 0, tbgifts = 0, tcgifts = 0;
    std::string menpath;
    bool HasAlreadyPressedKey = false;
    int16_t keydown_k = 0;
    int16_t keydown_s = 0;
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
    SoundHandle giftAlarm, sleighAlarm;
    bool alarmsOn = true;
    bool sleighOut = false;
    std::array<SoundHandle, 31> slotSound;  // squares 1-30
    std::array<int32_t, 31> slotKind{};
    std::array<bool, 31> slotActive{};
    int32_t giftsFalling = 0, dropInterval = 0, fallInterval = 0;
    SoundHandle backgroundSound;
    int32_t bvol = 0;
    PlayerOptions options;
    SoundHandle pausedAmbience;  // a quiet loop, so a paused game is not taken for a dead one
    SoundHandle volumeTick;      // heard at the game music's new level after Home or End
    bool wallHeard = false;      // the walk repeat has already bumped into the end of the row
    std::unique_ptr<DShow8> mediaPlayer;
    ScoreBook scoreBook;
    GameSettings settings;

    // --- Start-up and shut-down ------------------------------------------------------------
    void createGiftTimers();
    std::string pendingScoreFile() const;

    // --- Player name and settings ----------------------------------------------------------
    // Heard before the name is asked, which a damaged file may be the reason for.
    void tellIfSettingsDamaged();
    void askPlayerName();
    void loadBackgroundVolume();
    void applyBackgroundVolume();
    void decorateLabels();
    // Puts the levels and the voice chosen in the options list in force.
    void applyPlayerOptions();

    // --- Sound and speech ------------------------------------------------------------------
    SoundHandle LoadSound(const std::string& path) { return sound_.LoadSound(path); }
    // Loads the file into the slot, which silences what it held, and plays it once without waiting.
    void startPlaying(SoundHandle& slot, const std::string& path);
    void startPlaying(SoundHandle& slot, const std::string& path, int32_t volume, int32_t flags = Sound::PlayOnce);
    // Loads the file into the slot, plays it once and waits for its end. The slot is read afresh
    // on every turn: if a key handler loads another sound into it, the wait follows that one.
    void playAndWait(SoundHandle& slot, const std::string& path);
    void waitWhilePlaying(const SoundHandle& slot);
    void SayNumber(int32_t number);
    void SayNumberFile(const std::string& path, int32_t pan, bool wait);
    bool askYesNo(int32_t number);
    // Plays the prompt in the slot until Y (true) or N (false); other keys ask again.
    bool askYesNo(SoundHandle& slot, const std::string& prompt);
    // Starts the prompt in the slot and waits for a key, recorded in `keydown_k`; the key silences it.
    void askForKey(SoundHandle& slot, const std::string& prompt);
    // Plays a song of the sound folder to its end; Space or Enter cuts it short.
    void playMusicUntilSkipped(const std::string& name);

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
    void tickAtMusicLevel();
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
    // Plays a prompt of the sound folder in the speech slot and waits for its end.
    void speakPrompt(const std::string& name);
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
    void readLocalScores();
    void openOnlineBoards();
    void postScore();
    void postPendingScore(int32_t score);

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
