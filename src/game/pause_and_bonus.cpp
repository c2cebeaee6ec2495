#include "game/board.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::pauseGame() {
    freezeFalling();
    startPlaying(oneplay, spath + "/pause.wav");
    stopSound(backgroundSound);
    startPlaying(pausedAmbience, spath + "/cues/paused.wav", SoftCueVolume, Sound::PlayLooping);
    setPlace(Place::Paused);
}

// `place` stays "paused" while the sound plays, so a second P starts a second unpause.
void MainForm::unpauseGame() {
    stopSound(pausedAmbience);
    playAndWait(oneplay, spath + "/unpause.wav");
    playSound(backgroundSound, Sound::PlayLooping);
    resumeFalling();
    setPlace(Place::Game);
}

void MainForm::collectPointBonus() {
    freezeFalling();
    setPlace(Place::Stopped);
    const bool hushed = hushAlarms();
    startPlaying(w, spath + "/pbonus.wav");
    platform_.random.reseedFromClock();
    playAndWait(oneplay, spath + "/info/pbonus.wav");
    const int32_t bonus = drawWhole(platform_.random, 75);
    SayNumber(bonus);
    playAndWait(oneplay, spath + "/info/pts.wav");
    score += bonus;
    resumeFalling();
    bonusTaken = true;
    setPlace(Place::Game);
    resumeAlarms(hushed);
}

// The field is cleared and scored; the game pays for it with its score at the end.
void MainForm::fireSuperweapon() {
    startPlaying(w, spath + "/chtweap.wav");
    superweaponUsed = true;
    clearAllGifts(true);
}

}  // namespace tinselor
