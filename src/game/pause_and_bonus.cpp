#include "game/game.h"

namespace tinselor {

void Game::pauseGame() {
    freezeFalling();
    playback_.startPlaying(sounds_.oneplay, sound("/pause.wav"));
    stopSound(sounds_.backgroundSound);
    playback_.startPlaying(sounds_.pausedAmbience, sound("/cues/paused.wav"), SoftCueVolume, Sound::PlayLooping);
    host_.setPlace(Place::Paused);
}

void Game::unpauseGame() {
    stopSound(sounds_.pausedAmbience);
    playback_.playAndWait(sounds_.oneplay, sound("/unpause.wav"));
    playSound(sounds_.backgroundSound, Sound::PlayLooping);
    resumeFalling();
    host_.setPlace(Place::Game);
}

void Game::collectPointBonus() {
    freezeFalling();
    host_.setPlace(Place::Stopped);
    const bool hushed = hushAlarms();
    playback_.startPlaying(sounds_.w, sound("/pbonus.wav"));
    platform_.random.reseedFromClock();
    playback_.playAndWait(sounds_.oneplay, sound("/info/pbonus.wav"));
    const int32_t bonus = drawWhole(platform_.random, 75);
    playback_.SayNumber(bonus);
    playback_.playAndWait(sounds_.oneplay, sound("/info/pts.wav"));
    field_.takeBonus(bonus);
    resumeFalling();
    host_.setPlace(Place::Game);
    resumeAlarms(hushed);
}

// The row is cleared and scored; the game pays for it with its score at the end.
void Game::fireSuperweapon() {
    playback_.startPlaying(sounds_.w, sound("/chtweap.wav"));
    superweaponUsed = true;
    clearAllGifts(true);
}

}  // namespace tinselor
