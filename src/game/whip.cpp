#include "game/board.h"
#include "game/scoring.h"
#include "shell/main_form.h"

namespace tinselor {

// The whip reaches the player's own square at any height; the sleigh is out of its reach.
void MainForm::crackWhip() {
    if (slotActive[loc] && slotKind[loc] >= 1 && slotKind[loc] < SleighKind) {
        whipHit();
        return;
    }
    playback.startPlaying(sounds.w, spath + "/whipmiss.wav");
    score = scoreAfterWhipMiss(score, diflev);
}

void MainForm::whipHit() {
    playback.startPlaying(sounds.w, spath + "/whiphit.wav");
    slotActive[loc] = false;
    slotKind[loc] = 0;
    stopSound(sounds.slotSound[loc]);
    --giftsFalling;
    ++cgifts;
    score += giftPoints(diflev);
    tmrGift[loc]->setEnabled(false);
    stopAlarms();
    if (cgifts == GiftsToGet) completeLevel();
}

}  // namespace tinselor
