#include "audio/sound_names.h"
#include "game/game.h"

namespace tinselor {

void Game::launchSleigh() {
    if (gameTimersIdle() || field_.sleighOut) return;
    if (draw(5) != 3) return;
    const int32_t s = drawFreeSquare();
    field_.launchSleigh(s);
    SoundHandle& sleigh = sounds_.slotSound[s];
    sleigh = engine_.LoadSound(sound(sounds::gifts::santaslay));
    panToPlayer(s);
    sleigh->SetFrequency(field_.slotPitch[s]);
    sleigh->Play(Sound::PlayLooping);
    tmrGift[s]->setInterval(field_.fallInterval);
    tmrGift[s]->setEnabled(true);
}

// Without a word the player hears the game simply stop and the losing music start.
void Game::sleighEscaped() {
    host_.setPlace(Place::Stopped);
    freezeFalling();
    stopAlarms();
    playback_.speakPrompt(sounds::info::sle);
    endGame(false);
}

void Game::stun() {
    playback_.startPlaying(sounds_.oneplay, sound(sounds::stun));
    if (field_.stun() == StunResult::Missed) return;
    const int32_t loc = field_.loc;
    playback_.startPlaying(sounds_.slotSound[loc], sound(sounds::gifts::slaycrash));
    stopSound(sounds_.sleighAlarm);
    // The crash spills gifts, each within the usual limits.
    for (int spill = 0; spill < 3; ++spill) dropGift();
    tmrGift[loc]->setEnabled(false);
    host_.setPlace(Place::Stopped);
    freezeFalling();
    playback_.waitWhilePlaying(sounds_.slotSound[loc]);
    host_.setPlace(Place::Game);
    resumeFalling();
}

}  // namespace tinselor
