#include "game/board.h"
#include "game/level_pace.h"
#include "platform/keys.h"
#include "shell/main_form.h"

namespace tinselor {

bool MainForm::gameTimersIdle() const { return place_ == Place::Intro || place_ == Place::Stopped; }

void MainForm::startGame() {
    // The menus are not heard during a game; everything else a game can play is decoded now, once.
    sound_.PreloadFolder(spath, {"menu"});
    sounds.backgroundSound = sound_.LoadSound(spath + "/background.wav");
    sounds.giftAlarm = sound_.LoadSound(spath + "/giftalarm.wav");
    sounds.sleighAlarm = sound_.LoadSound(spath + "/slayalarm.wav");

    const LevelPace pace = firstLevelPace(diflev);
    score = 0;
    bonusTaken = false;
    level = pace.level;
    numOfGifts = pace.numOfGifts;
    if (secretsOn) {
        platform_.random.reseedFromClock();
        bonusSquare = drawWhole(platform_.random, Squares);
    } else {
        bonusSquare = 0;
    }
    alarmsOn = true;
    sleighOut = false;
    loc = 15;
    GiftsToGet = pace.giftsToGet;
    dropInterval = pace.dropInterval;
    fallInterval = pace.fallInterval;

    sounds.backgroundSound->Play(Sound::PlayLooping);
    applyBackgroundVolume();
    announceLevel();
    tmrDropAGift->setInterval(dropInterval);
    tmrDropAGift->setEnabled(true);
    tmrLaunch->setInterval(launchInterval(diflev));
    tmrLaunch->setEnabled(true);
    setPlace(Place::Game);
}

void MainForm::announceLevel() {
    playback.speakPrompt("/info/lvl.wav");
    playback.SayNumber(level);
}

void MainForm::completeLevel() {
    clearAllGifts(false);
    sounds.oneplay = sound_.LoadSound(spath + "/lcom.wav");
    setPlace(Place::Stopped);
    const bool hushed = hushAlarms();
    sounds.oneplay->Play(Sound::PlayOnce);
    playback.waitWhilePlaying(sounds.oneplay);

    const LevelPace next = nextLevelPace({level, GiftsToGet, numOfGifts, dropInterval, fallInterval}, diflev);
    fallInterval = next.fallInterval;
    if (gameWon(fallInterval, diflev)) {
        endGame(true);
        return;
    }
    level = next.level;
    GiftsToGet = next.giftsToGet;
    numOfGifts = next.numOfGifts;
    reportStatus(false, true);
    tcgifts += cgifts;
    tbgifts += bgifts;
    cgifts = 0;
    bgifts = 0;
    announceLevel();
    dropInterval = next.dropInterval;
    tmrDropAGift->setInterval(dropInterval);
    setPlace(Place::Game);
    resumeAlarms(hushed);
}

void MainForm::endGame(bool won) {
    stopSound(sounds.backgroundSound);
    stopGame();
    giftsFalling = 0;
    // The last level counts in the totals; its own counters stay for the final report.
    tbgifts += bgifts;
    tcgifts += cgifts;
    setPlace(Place::Intro);
    keys.keydown_k = 0;
    keys.keydown_s = 0;
    playback.playMusicUntilSkipped(won ? "endings/win.mp3" : "endings/lose.mp3");
    reportStatus(true, true);
    awardSecrets();
    if (secretsOn && superweaponUsed) {
        scoreBook.scoreClosed = true;
        score = 0;
        superweaponUsed = false;
    }
    scoreBook.newScore = ScoreEntry{userid, score, platform_.clock.calendarNow()};
    scoreBook.localScores.insert(scoreBook.newScore);
    pump().yieldOnce();
    saveLocalScores();
    MenuStart(false);
}

void MainForm::tickAtMusicLevel() { playback.startPlaying(sounds.volumeTick, spath + "/cues/musictick.wav", sounds.bvol); }

void MainForm::stopGame() {
    clearAllGifts(false);
    scoreBook.scoreClosed = false;
    tmrDropAGift->setEnabled(false);
    tmrLaunch->setEnabled(false);
    sounds.oneplay.reset();
    sounds.giftAlarm.reset();
    sounds.sleighAlarm.reset();
    sounds.speech.reset();
}

void MainForm::confirmQuit() {
    setPlace(Place::Intro);
    freezeFalling();
    stopAlarms();
    playback.askForKey(sounds.speech, spath + "/info/ars.wav");
    // F1 tells the keys of the question, which then waits on.
    while (keys.keydown_k == vk::F1) playback.askForKey(sounds.speech, spath + "/help/quit.wav");
    if (keys.keydown_k == vk::Return) {
        endGame(false);
        return;
    }
    resumeFalling();
    setPlace(Place::Game);
    updateAlarms();
}

}  // namespace tinselor
