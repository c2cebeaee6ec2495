#include "audio/sound_engine.h"
#include "game/board.h"
#include "game/level_pace.h"
#include "shell/main_form.h"

namespace tinselor {

// While a repeat runs, the keyboard's own auto-repeat and the other walk key are ignored.
void MainForm::walk(const std::string& direction, const std::string& source) {
    if (tmrWalk->enabled() && source.empty()) return;
    wdir = direction;
    tmrWalk->setInterval(walkRepeatInterval(diflev));
    tmrWalk->setEnabled(true);
    if (direction == "l" && loc != 1) {
        --loc;
        stepTaken();
    } else if (direction == "r" && loc != Squares) {
        ++loc;
        stepTaken();
    } else if (source.empty() || !wallHeard) {
        // Every press against the end of the row bumps, a held key only once: a thud at every
        // repeat would drown what falls.
        bumpIntoWall();
    }
}

void MainForm::bumpIntoWall() {
    wallHeard = true;
    playback.startPlaying(sounds.oneplay, spath + "/cues/bump.wav", SoftCueVolume);
}

void MainForm::walkTimerTick() {
    if (!gameTimersIdle()) walk(wdir, "tmr");
}

void MainForm::stepTaken() {
    wallHeard = false;
    updateAlarms();
    for (int32_t s = 1; s <= Squares; ++s) {
        if (slotActive[s] && sounds.slotSound[s]) SoundEngine::PanToSquare(*sounds.slotSound[s], s, loc);
        pump().yieldOnce();
    }
    platform_.random.reseedFromClock();
    const int32_t step = drawWhole(platform_.random, 3);
    playback.startPlaying(sounds.oneplay, spath + "/steps/" + std::to_string(step) + ".wav");
}

}  // namespace tinselor
