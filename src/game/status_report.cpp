#include "game/game.h"

namespace tinselor {

// The broken gifts of a level are paid for when its report is given, never below 0.
void Game::reportStatus(bool final, bool deduct) {
    playback_.speakPrompt(final ? "/info/yts.wav" : "/info/ycs.wav");
    playback_.SayNumber(field_.score);
    playback_.speakPrompt("/info/pts.wav");
    playback_.speakPrompt("/info/nbg.wav");
    playback_.SayNumber(field_.bgifts);
    if (deduct && field_.chargeBrokenGifts()) {
        playback_.speakPrompt("/info/nsb.wav");
        playback_.SayNumber(field_.score);
        playback_.speakPrompt("/info/pts.wav");
    }
    playback_.speakPrompt("/info/ngc.wav");
    playback_.SayNumber(field_.cgifts);
    if (final) {
        playback_.speakPrompt("/info/tnb.wav");
        playback_.SayNumber(field_.tbgifts);
        playback_.speakPrompt("/info/tgc.wav");
        playback_.SayNumber(field_.tcgifts);
    }
}

}  // namespace tinselor
