#include "game/board.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::pauseGame() {
    freezeFalling();
    playback.startPlaying(sounds.oneplay, spath + "/pause.wav");
    stopSound(sounds.backgroundSound);
    playback.startPlaying(sounds.pausedAmbience, spath + "/cues/paused.wav", SoftCueVolume, Sound::PlayLooping);
    setPlace(Place::Paused);
}

// `place` stays "paused" while the sound plays, so a second P starts a second unpause.
void MainForm::unpauseGame() {
    stopSound(sounds.pausedAmbience);
    playback.playAndWait(sounds.oneplay, spath + "/unpause.wav");
    playSound(sounds.backgroundSound, Sound::PlayLooping);
    resumeFalling();
    setPlace(Place::Game);
}

void MainForm::collectPointBonus() {
    freezeFalling();
    setPlace(Place::Stopped);
    const bool hushed = hushAlarms();
    playback.startPlaying(sounds.w, spath + "/pbonus.wav");
    platform_.random.reseedFromClock();
    playback.playAndWait(sounds.oneplay, spath + "/info/pbonus.wav");
    const int32_t bonus = drawWhole(platform_.random, 75);
    playback.SayNumber(bonus);
    playback.playAndWait(sounds.oneplay, spath + "/info/pts.wav");
    score += bonus;
    resumeFalling();
    bonusTaken = true;
    setPlace(Place::Game);
    resumeAlarms(hushed);
}

// The field is cleared and scored; the game pays for it with its score at the end.
void MainForm::fireSuperweapon() {
    playback.startPlaying(sounds.w, spath + "/chtweap.wav");
    superweaponUsed = true;
    clearAllGifts(true);
}

}  // namespace tinselor
