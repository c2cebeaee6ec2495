/*
 * Walks the player one square at a time, with a repeat timer that keeps walking in the last
 * direction while the game timers run. After each step the alarms are refreshed and every active
 * slot is panned again.
 */
#include "audio/sound_names.h"
#include "game/game.h"

namespace tinselor {

// While a repeat runs, the keyboard's own auto-repeat and the other walk key are ignored.
void Game::walk(const std::string& direction, const std::string& source) {
    // The timer calls with a non-empty source, so only key presses are dropped while a repeat
    // runs.
    if (tmrWalk->enabled() && source.empty()) return;
    field_.wdir = direction;
    tmrWalk->setInterval(field_.difficulty().walkRepeatInterval);
    tmrWalk->setEnabled(true);
    switch (field_.step(direction, !source.empty())) {
        case Step::Moved: stepTaken(); break;
        case Step::Bumped: bumpIntoWall(); break;
        case Step::Silent: break;
    }
}

void Game::bumpIntoWall() { playback_.startPlaying(sounds_.oneplay, sound(sounds::cues::bump), SoftCueVolume); }

void Game::walkTimerTick() {
    if (!gameTimersIdle()) walk(field_.wdir, "tmr");
}

void Game::stepTaken() {
    updateAlarms();
    // Squares are numbered from 1 to Squares. The pump is given a turn after each slot, active or
    // not.
    for (int32_t s = 1; s <= Squares; ++s) {
        if (field_.slotActive[s] && sounds_.slotSound[s]) panToPlayer(s);
        platform_.pump.yieldOnce();
    }
    // draw(3) chooses which steps/N.wav recording is heard.
    const int32_t step = draw(3);
    playback_.startPlaying(sounds_.oneplay, sound("steps/" + std::to_string(step) + ".wav"));
}

}  // namespace tinselor
