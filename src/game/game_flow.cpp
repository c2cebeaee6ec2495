/*
 * Starts, advances and ends a game, and asks before quitting. The host's place gates the timers:
 * under Intro or Stopped every game tick does nothing, so each spoken passage sets one of these
 * first and sets Game again after. A level ends through completeLevel, which either paces the next
 * level or, when the game is won, goes straight to endGame.
 */
#include "audio/sound_names.h"
#include "game/game.h"
#include "platform/keys.h"

namespace tinselor {

Game::Game(Field& field, SoundSlots& sounds, Playback& playback, SoundEngine& engine, KeyRecord& keys,
           Platform& platform, GameHost& host)
    : field_(field),
      sounds_(sounds),
      playback_(playback),
      engine_(engine),
      keys_(keys),
      platform_(platform),
      host_(host) {
    // Of the gift timers only tmrGift[0] is made here; squares 1-30 get theirs from
    // createGiftTimers, and the drop and launch intervals are set for each game in startGame.
    EventPump& pump = platform.pump;
    tmrLaunch = pump.createTimer();
    tmrWalk = pump.createTimer();
    tmrWalk->setInterval(300);
    tmrDropAGift = pump.createTimer();
    tmrGift[0] = pump.createTimer();
    tmrLaunch->setHandler([this] { launchSleigh(); });
    tmrWalk->setHandler([this] { walkTimerTick(); });
    tmrDropAGift->setHandler([this] { dropGift(); });
}

void Game::createGiftTimers() {
    for (size_t square = 1; square < tmrGift.size(); ++square) {
        tmrGift[square] = platform_.pump.createTimer();
        // square is captured by value, so each timer ticks its own square.
        tmrGift[square]->setHandler([this, square] { giftTimerTick(static_cast<int32_t>(square)); });
        platform_.pump.yieldOnce();
    }
}

bool Game::gameTimersIdle() const { return host_.place() == Place::Intro || host_.place() == Place::Stopped; }

int32_t Game::draw(int32_t highest) {
    platform_.random.reseedFromClock();
    return drawWhole(platform_.random, highest);
}

void Game::startGame() {
    // The menus are not heard during a game; everything else a game can play is decoded now, once.
    engine_.PreloadSounds({"menu"});
    sounds_.backgroundSound = engine_.LoadSound(sound(sounds::background));
    sounds_.giftAlarm = engine_.LoadSound(sound(sounds::giftalarm));
    sounds_.sleighAlarm = engine_.LoadSound(sound(sounds::slayalarm));

    // Without secrets the bonus square is 0, which onTheBonus can never match while the player
    // stays on squares 1-30.
    field_.start(secretsOn ? draw(Squares) : 0);
    sounds_.backgroundSound->Play(Sound::PlayLooping);
    host_.applyBackgroundVolume();
    announceLevel();
    tmrDropAGift->setInterval(field_.dropInterval);
    tmrDropAGift->setEnabled(true);
    tmrLaunch->setInterval(field_.difficulty().launchInterval);
    tmrLaunch->setEnabled(true);
    host_.setPlace(Place::Game);
}

void Game::announceLevel() {
    playback_.speakPrompt(sounds::info::lvl);
    playback_.SayNumber(field_.level);
}

void Game::completeLevel() {
    // Without the award this sweep never reports levelDone, so it does not call back into
    // completeLevel.
    clearAllGifts(false);
    sounds_.oneplay = engine_.LoadSound(sound(sounds::lcom));
    host_.setPlace(Place::Stopped);
    const bool hushed = hushAlarms();
    sounds_.oneplay->Play(Sound::PlayOnce);
    playback_.waitWhilePlaying(sounds_.oneplay);

    // On a won game endGame takes over, and the alarms hushed above are not resumed.
    if (field_.finishLevel()) {
        endGame(true);
        return;
    }
    // The report comes before the level joins the totals and its counts are cleared, so it still
    // sees this level's own counts.
    reportStatus(false, true);
    field_.addLevelToTotals();
    field_.cgifts = 0;
    field_.bgifts = 0;
    announceLevel();
    tmrDropAGift->setInterval(field_.dropInterval);
    host_.setPlace(Place::Game);
    resumeAlarms(hushed);
}

void Game::endGame(bool won) {
    stopSound(sounds_.backgroundSound);
    stopGame();
    // The last level counts in the totals; its own counters stay for the final report.
    field_.addLevelToTotals();
    host_.setPlace(Place::Intro);
    keys_.forget();
    playback_.playMusicUntilSkipped(won ? sounds::endings::win : sounds::endings::lose);
    reportStatus(true, true);
    awardSecrets();
    bool scoreClosed = false;
    // A game that used both the secrets and the superweapon ends with a score of 0, marked closed,
    // and the flag is reset for the next game.
    if (secretsOn && superweaponUsed) {
        scoreClosed = true;
        field_.score = 0;
        superweaponUsed = false;
    }
    host_.gameOver(field_.score, scoreClosed);
}

void Game::tickAtMusicLevel() {
    playback_.startPlaying(sounds_.volumeTick, sound(sounds::cues::musictick), sounds_.bvol);
}

void Game::stopGame() {
    clearAllGifts(false);
    tmrDropAGift->setEnabled(false);
    tmrLaunch->setEnabled(false);
    sounds_.oneplay.reset();
    sounds_.giftAlarm.reset();
    sounds_.sleighAlarm.reset();
    sounds_.speech.reset();
}

void Game::confirmQuit() {
    host_.setPlace(Place::Intro);
    freezeFalling();
    stopAlarms();
    playback_.askForKey(sounds_.speech, sound(sounds::info::ars));
    // F1 tells the keys of the question, which then waits on.
    while (keys_.keydown_k == vk::F1) playback_.askForKey(sounds_.speech, sound(sounds::help::quit));
    // Return alone quits; any other key but F1 takes the game back to where it was frozen.
    if (keys_.keydown_k == vk::Return) {
        endGame(false);
        return;
    }
    resumeFalling();
    host_.setPlace(Place::Game);
    updateAlarms();
}

}  // namespace tinselor
