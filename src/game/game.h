#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/key_record.h"
#include "audio/playback.h"
#include "audio/sound_engine.h"
#include "audio/sound_slots.h"
#include "game/field.h"
#include "game/game_host.h"
#include "platform/event_pump.h"
#include "platform/platform.h"

namespace tinselor {

// A game under way: drives the field by its timers and the player's keys, and turns what the
// field says happened into sounds.
class Game {
public:
    Game(Field& field, SoundSlots& sounds, Playback& playback, SoundEngine& engine, KeyRecord& keys, Platform& platform,
         GameHost& host);

    // Cues that tell without startling: the bump at the end of the row, the pause's loop.
    static constexpr int32_t SoftCueVolume = -1200;

    // One timer for each square, made once the window is up.
    void createGiftTimers();
    void startGame();
    void stopGame();
    void clearAllGifts(bool award);
    void endGame(bool won);

    // The keys of a game.
    void walk(const std::string& direction, const std::string& source);
    void crackWhip();
    void stun();
    void toggleAlarms();
    void pauseGame();
    // `place` stays "paused" while the sound plays, so a second P starts a second unpause.
    void unpauseGame();
    void confirmQuit();
    void collectPointBonus();
    void fireSuperweapon();
    void tickAtMusicLevel();
    void reportStatus(bool final, bool deduct);
    // The level, the gifts still to catch in it and the player's square.
    void reportWhereThePlayerStands();
    // The game waits, its alarms quiet, while `speak` runs (the S report and F1's help).
    void speakWhileGameWaits(const std::function<void()>& speak);

    // The secrets: earned by a high score, switched on from the speaker test.
    std::string secretsFile() const;
    void activateSecrets();
    void awardSecrets();

    void completeLevel();
    // Sounds the alarm that the player's square calls for, silencing the other.
    void updateAlarms();

    // The timers' work.
    void dropGift();
    void giftTimerTick(int32_t square);
    void launchSleigh();
    void walkTimerTick();

    std::unique_ptr<Timer> tmrLaunch, tmrWalk, tmrDropAGift;
    std::array<std::unique_ptr<Timer>, 31> tmrGift;  // index 0 exists from the start, 1-30 from start-up
    bool secretsOn = false, superweaponUsed = false;

private:
    // While something is spoken or asked during a game, the game's timer ticks do nothing.
    bool gameTimersIdle() const;
    int32_t drawFreeSquare();
    int32_t draw(int32_t highest);
    void panToPlayer(int32_t square);
    void stepTaken();
    void bumpIntoWall();
    void landGift(int32_t square);
    void sleighEscaped();
    void announceLevel();
    // Both yield once per square, so a tick may run half-way through; callers that must not be
    // disturbed set `place` first.
    void freezeFalling();
    void resumeFalling();
    void stopAlarms();
    // Silences the alarms while something is said in a game; true when they were sounding.
    bool hushAlarms();
    // Sets them again from the slots, if they were sounding when hushed.
    void resumeAlarms(bool hushed);
    // The file of a recording named by its path under the sounds folder (sounds::info::pts).
    std::string sound(const std::string& name) const { return playback_.soundPath(name); }

    Field& field_;
    SoundSlots& sounds_;
    Playback& playback_;
    SoundEngine& engine_;
    KeyRecord& keys_;
    Platform& platform_;
    GameHost& host_;
};

}  // namespace tinselor
