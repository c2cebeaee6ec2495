/*
 * Cracks the whip at the player's square and plays a miss or a hit sound. A hit silences that
 * slot, stops its timer and the alarms, and completes the level when it was the last gift.
 */
#include "audio/sound_names.h"
#include "game/game.h"

namespace tinselor {

void Game::crackWhip() {
    // Read before whip(), and used to silence and stop the slot that was whipped.
    const int32_t loc = field_.loc;
    const WhipResult result = field_.whip();
    if (result == WhipResult::Missed) {
        playback_.startPlaying(sounds_.w, sound(sounds::whipmiss));
        return;
    }
    playback_.startPlaying(sounds_.w, sound(sounds::whiphit));
    stopSound(sounds_.slotSound[loc]);
    tmrGift[loc]->setEnabled(false);
    stopAlarms();
    if (result == WhipResult::LevelDone) completeLevel();
}

}  // namespace tinselor
