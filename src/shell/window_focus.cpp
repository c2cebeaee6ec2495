#include "audio/sound_names.h"
#include "shell/main_form.h"

namespace tinselor {

// A player who switches to another window (a screen reader's, a chat) must not come back to a
// game lost to the sleigh: play pauses as if P had been pressed, at once, or as soon as what is
// being spoken in the game ends and play would go on.
void MainForm::onFocusChanged(bool focused) {
    windowAway_ = !focused;
    if (!focused) {
        pauseWhileAway();
        if (place_ != Place::Stopped) return;
        if (!awayCheck_) {
            awayCheck_ = platform_.pump.createTimer();
            awayCheck_->setInterval(50);
            awayCheck_->setHandler([this] {
                pauseWhileAway();
                if (!windowAway_ || place_ != Place::Stopped) awayCheck_->setEnabled(false);
            });
        }
        awayCheck_->setEnabled(true);
        return;
    }
    if (awayCheck_) awayCheck_->setEnabled(false);
    if (pausedWhileAway_ && place_ == Place::Paused) {
        playback.startPlaying(sounds.oneplay, playback.soundPath(sounds::help::focusback));
    }
    pausedWhileAway_ = false;
}

void MainForm::pauseWhileAway() {
    if (!windowAway_ || place_ != Place::Game) return;
    game.pauseGame();
    pausedWhileAway_ = true;
}

}  // namespace tinselor
