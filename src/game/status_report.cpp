#include "audio/sound_names.h"
#include "game/game.h"

namespace tinselor {

// The broken gifts of a level are paid for when its report is given, never below 0.
void Game::reportStatus(bool final, bool deduct) {
    playback_.speakPrompt(final ? sounds::info::yts : sounds::info::ycs);
    playback_.SayNumber(field_.score);
    playback_.speakPrompt(sounds::info::pts);
    playback_.speakPrompt(sounds::info::nbg);
    playback_.SayNumber(field_.bgifts);
    if (deduct && field_.chargeBrokenGifts()) {
        playback_.speakPrompt(sounds::info::nsb);
        playback_.SayNumber(field_.score);
        playback_.speakPrompt(sounds::info::pts);
    }
    playback_.speakPrompt(sounds::info::ngc);
    playback_.SayNumber(field_.cgifts);
    if (final) {
        playback_.speakPrompt(sounds::info::tnb);
        playback_.SayNumber(field_.tbgifts);
        playback_.speakPrompt(sounds::info::tgc);
        playback_.SayNumber(field_.tcgifts);
    }
}

}  // namespace tinselor
