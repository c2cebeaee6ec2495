#include "audio/sound_engine.h"
#include "game/board.h"
#include "game/scoring.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

// Distance is heard as pitch: the sleigh climbs from 66100 Hz and is gone above 99000 Hz.
constexpr int32_t LaunchHz = 66100;
constexpr int32_t ClimbStepHz = 1000;
constexpr int32_t EscapeAboveHz = 99000;

}  // namespace

void MainForm::launchSleigh() {
    if (gameTimersIdle() || sleighOut) return;
    platform_.random.reseedFromClock();
    if (drawWhole(platform_.random, 5) != 3) return;
    const int32_t s = drawFreeSquare();
    slotKind[s] = SleighKind;
    slotActive[s] = true;
    sounds.slotSound[s] = sound_.LoadSound(spath + "/gifts/santaslay.wav");
    SoundEngine::PanToSquare(*sounds.slotSound[s], s, loc);
    sounds.slotSound[s]->SetFrequency(LaunchHz);
    sounds.slotSound[s]->Play(Sound::PlayLooping);
    sleighOut = true;
    tmrGift[s]->setInterval(fallInterval);
    tmrGift[s]->setEnabled(true);
}

void MainForm::sleighFlightStep(int32_t square) {
    Sound& sound = *sounds.slotSound[square];
    sound.SetFrequency(sound.GetFrequency() + ClimbStepHz);
    if (sound.GetFrequency() > EscapeAboveHz) sleighEscaped();
}

// Without a word the player hears the game simply stop and the losing music start.
void MainForm::sleighEscaped() {
    setPlace(Place::Stopped);
    freezeFalling();
    stopAlarms();
    playback.speakPrompt("/info/sle.wav");
    endGame(false);
}

void MainForm::stun() {
    playback.startPlaying(sounds.oneplay, spath + "/stun.wav");
    if (slotKind[loc] < SleighKind || !slotActive[loc]) {
        score -= sleighPoints(diflev);
        return;
    }
    slotKind[loc] = 0;
    slotActive[loc] = false;
    playback.startPlaying(sounds.slotSound[loc], spath + "/gifts/slaycrash.wav");
    stopSound(sounds.sleighAlarm);
    // The crash spills gifts, each within the usual limits.
    for (int spill = 0; spill < 3; ++spill) dropGift();
    tmrGift[loc]->setEnabled(false);
    score += sleighPoints(diflev);
    sleighOut = false;
    setPlace(Place::Stopped);
    freezeFalling();
    playback.waitWhilePlaying(sounds.slotSound[loc]);
    setPlace(Place::Game);
    resumeFalling();
}

}  // namespace tinselor
