/*
 * Speaks, as recorded prompts with spoken numbers between them, the report on a level or on the
 * whole game, and the player's level, the gifts still to catch and the square they stand on. Every
 * number is read straight from the field as it stands when the call is made.
 */
#include "audio/sound_names.h"
#include "game/game.h"

#include <algorithm>

namespace tinselor {

// The broken gifts of a level are paid for when its report is given, never below 0.
void Game::reportStatus(bool final, bool deduct) {
    playback_.speakPrompt(final ? sounds::info::yts : sounds::info::ycs);
    playback_.SayNumber(field_.score);
    playback_.speakPrompt(sounds::info::pts);
    playback_.speakPrompt(sounds::info::nbg);
    playback_.SayNumber(field_.bgifts);
    // The charge is made inside chargeBrokenGifts, after the first score has been spoken. The new
    // score is said only when deduct is set and that call returns true.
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

void Game::reportWhereThePlayerStands() {
    playback_.speakPrompt(sounds::info::lvl);
    playback_.SayNumber(field_.level);
    playback_.speakPrompt(sounds::info::togo);
    // Clamped at 0, so a player who has caught more gifts than the level needs hears 0 rather than
    // a negative count.
    playback_.SayNumber(std::max(field_.GiftsToGet - field_.cgifts, 0));
    playback_.speakPrompt(sounds::info::square);
    playback_.SayNumber(field_.loc);
}

}  // namespace tinselor
