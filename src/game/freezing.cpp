#include "audio/sound_engine.h"
#include "game/board.h"
#include "shell/main_form.h"

namespace tinselor {

// Both yield once per square, so a tick may run half-way through; callers that must not be
// disturbed set `place` first.
void MainForm::freezeFalling() {
    for (int32_t s = 1; s <= Squares; ++s) {
        if (slotActive[s]) {
            stopSound(sounds.slotSound[s]);
            tmrGift[s]->setEnabled(false);
        }
        pump().yieldOnce();
    }
    tmrDropAGift->setEnabled(false);
    tmrLaunch->setEnabled(false);
}

void MainForm::resumeFalling() {
    for (int32_t s = 1; s <= Squares; ++s) {
        if (slotActive[s]) {
            sounds.slotSound[s]->Play(Sound::PlayLooping);
            SoundEngine::PanToSquare(*sounds.slotSound[s], s, loc);
            tmrGift[s]->setEnabled(true);
        }
        pump().yieldOnce();
    }
    tmrDropAGift->setEnabled(true);
    tmrLaunch->setEnabled(true);
}

}  // namespace tinselor
