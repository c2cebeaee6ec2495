#include <algorithm>

#include "audio/sound_engine.h"
#include "game/board.h"
#include "game/scoring.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

// Height is heard as pitch: a gift recorded at 44100 Hz lands on its 22nd step. A recording at
// any other rate never reads exactly 22100, so it lands at the first step at or below it, and the
// rate never goes below what the sound output accepts.
constexpr int32_t FallStepHz = 1000;
constexpr int32_t LandingHz = 22100;
constexpr int32_t LowestHz = 100;

}  // namespace

// At most eleven of the thirty squares are ever taken, so the search ends.
int32_t MainForm::drawFreeSquare() {
    int32_t s = 0;
    do {
        s = drawWhole(platform_.random, Squares);
    } while (slotActive[s]);
    return s;
}

void MainForm::dropGift() {
    if (gameTimersIdle() || giftsFalling >= numOfGifts) return;
    platform_.random.reseedFromClock();
    const int32_t s = drawFreeSquare();
    const int32_t kind = drawWhole(platform_.random, 4);
    slotKind[s] = kind;
    sounds.slotSound[s] = sound_.LoadSound(spath + "/gifts/gift" + std::to_string(kind) + ".wav");
    SoundEngine::PanToSquare(*sounds.slotSound[s], s, loc);
    sounds.slotSound[s]->Play(Sound::PlayLooping);
    slotActive[s] = true;
    tmrGift[s]->setInterval(fallInterval);
    tmrGift[s]->setEnabled(true);
    ++giftsFalling;
    updateAlarms();
}

void MainForm::giftTimerTick(int32_t square) {
    if (gameTimersIdle()) return;
    if (slotKind[square] >= SleighKind) {
        sleighFlightStep(square);
        return;
    }
    Sound& sound = *sounds.slotSound[square];
    sound.SetFrequency(std::max(sound.GetFrequency() - FallStepHz, LowestHz));
    if (sound.GetFrequency() <= LandingHz) landGift(square);
}

void MainForm::landGift(int32_t square) {
    platform_.random.reseedFromClock();
    const int32_t variant = drawWhole(platform_.random, 4);
    sounds.slotSound[square] = sound_.LoadSound(spath + "/gifts/giftbreak" + std::to_string(variant) + ".wav");
    SoundEngine::PanToSquare(*sounds.slotSound[square], square, loc);
    sounds.slotSound[square]->Play(Sound::PlayOnce);
    --giftsFalling;
    if (loc == square) stopAlarms();
    slotKind[square] = 0;
    slotActive[square] = false;
    tmrGift[square]->setEnabled(false);
    ++bgifts;
}

void MainForm::updateAlarms() {
    if (!slotActive[loc]) {
        stopAlarms();
    } else if (slotKind[loc] < SleighKind) {
        stopSound(sounds.sleighAlarm);
        playSound(sounds.giftAlarm, Sound::PlayLooping);
    } else {
        stopSound(sounds.giftAlarm);
        playSound(sounds.sleighAlarm, Sound::PlayLooping);
    }
}

void MainForm::stopAlarms() {
    stopSound(sounds.giftAlarm);
    stopSound(sounds.sleighAlarm);
}

void MainForm::toggleAlarms() {
    if (!alarmsOn) {
        alarmsOn = true;
        updateAlarms();
    } else {
        alarmsOn = false;
        stopAlarms();
    }
    playback.startPlaying(sounds.speech, spath + (alarmsOn ? "/help/alarmson.wav" : "/help/alarmsoff.wav"));
}

void MainForm::clearAllGifts(bool award) {
    for (int32_t s = 1; s <= Squares; ++s) {
        if (award && slotActive[s]) {
            if (slotKind[s] == SleighKind) {
                score += sleighPoints(diflev);
            } else {
                score += giftPoints(diflev);
                ++cgifts;
                // The level's own emptying takes the rest of the field, unscored.
                if (cgifts == GiftsToGet) {
                    completeLevel();
                    return;
                }
            }
        }
        if (tmrGift[s]) tmrGift[s]->setEnabled(false);
        slotActive[s] = false;
        if (slotKind[s] == SleighKind) sleighOut = false;
        slotKind[s] = 0;
        stopSound(sounds.slotSound[s]);
    }
    giftsFalling = 0;
}

}  // namespace tinselor
