#include "game/game.h"

namespace tinselor {

void Game::crackWhip() {
    const int32_t loc = field_.loc;
    const WhipResult result = field_.whip();
    if (result == WhipResult::Missed) {
        playback_.startPlaying(sounds_.w, sound("/whipmiss.wav"));
        return;
    }
    playback_.startPlaying(sounds_.w, sound("/whiphit.wav"));
    stopSound(sounds_.slotSound[loc]);
    tmrGift[loc]->setEnabled(false);
    stopAlarms();
    if (result == WhipResult::LevelDone) completeLevel();
}

}  // namespace tinselor
