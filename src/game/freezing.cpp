/*
 * Halts and restarts everything moving in a game: the loop and timer of each active square, then
 * the drop and launch timers.
 */
#include "game/game.h"

namespace tinselor {

void Game::freezeFalling() {
    for (int32_t s = 1; s <= Squares; ++s) {
        if (field_.slotActive[s]) {
            stopSound(sounds_.slotSound[s]);
            tmrGift[s]->setEnabled(false);
        }
        platform_.pump.yieldOnce();
    }
    tmrDropAGift->setEnabled(false);
    tmrLaunch->setEnabled(false);
}

void Game::resumeFalling() {
    for (int32_t s = 1; s <= Squares; ++s) {
        if (field_.slotActive[s]) {
            sounds_.slotSound[s]->Play(Sound::PlayLooping);
            // The pan is worked out again from the player's square as it is now.
            panToPlayer(s);
            tmrGift[s]->setEnabled(true);
        }
        platform_.pump.yieldOnce();
    }
    tmrDropAGift->setEnabled(true);
    tmrLaunch->setEnabled(true);
}

}  // namespace tinselor
