/*
 * Pauses and resumes a game, and plays out the point bonus and the superweapon.
 */
#include "audio/sound_names.h"
#include "game/game.h"

namespace tinselor {

void Game::pauseGame() {
    freezeFalling();
    playback_.startPlaying(sounds_.oneplay, sound(sounds::pause));
    stopSound(sounds_.backgroundSound);
    playback_.startPlaying(sounds_.pausedAmbience, sound(sounds::cues::paused), SoftCueVolume, Sound::PlayLooping);
    // Paused is neither Intro nor Stopped, so the tick guards let ticks through; the disabled
    // timers are what keep the field still.
    host_.setPlace(Place::Paused);
}

void Game::unpauseGame() {
    stopSound(sounds_.pausedAmbience);
    // The fall resumes only once the unpause sound has finished.
    playback_.playAndWait(sounds_.oneplay, sound(sounds::unpause));
    playSound(sounds_.backgroundSound, Sound::PlayLooping);
    resumeFalling();
    host_.setPlace(Place::Game);
}

void Game::collectPointBonus() {
    freezeFalling();
    host_.setPlace(Place::Stopped);
    const bool hushed = hushAlarms();
    playback_.startPlaying(sounds_.w, sound(sounds::pbonus));
    platform_.random.reseedFromClock();
    // The bonus is announced, drawn, said and only then added to the score.
    playback_.playAndWait(sounds_.oneplay, sound(sounds::info::pbonus));
    const int32_t bonus = drawWhole(platform_.random, 75);
    playback_.SayNumber(bonus);
    playback_.playAndWait(sounds_.oneplay, sound(sounds::info::pts));
    field_.takeBonus(bonus);
    resumeFalling();
    host_.setPlace(Place::Game);
    resumeAlarms(hushed);
}

// The row is cleared and scored; the game pays for it with its score at the end.
void Game::fireSuperweapon() {
    playback_.startPlaying(sounds_.w, sound(sounds::chtweap));
    superweaponUsed = true;
    // This sweep scores the row, and if it catches the level's last gift it completes the level
    // from inside this call.
    clearAllGifts(true);
}

}  // namespace tinselor
