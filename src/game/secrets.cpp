#include "audio/sound_names.h"
#include "game/game.h"

namespace tinselor {
namespace {

const char* const SecretsText =
    "Tinselor secrets!\r\n"
    "To activate bonus functions, test your speakers, and while the sound is playing, press the delete key.\r\n"
    "Superweapon:\r\n"
    "To use the superweapon: While you are in the game, you can press alt to fire the superweapon. This will clear "
    "the screen of all visible gifts, and santa as well. It will also give you the points, but it will make it "
    "impossible to post your score.\r\n"
    "Point bonus! Somewhere on the board, a random point bonus has been placed. If you are on a square that you "
    "think has the bonus on it, you can press shift to check. If you're right, you will get a point bonus of up to "
    "75 points!\r\n";

}  // namespace

std::string Game::secretsFile() const { return platform_.paths.secretsFile; }

void Game::activateSecrets() {
    if (secretsOn || !platform_.files.exists(secretsFile())) return;
    playback_.startPlaying(sounds_.w, sound(sounds::acheat));
    secretsOn = true;
}

// Earned once: an existing file is never rewritten. A file that cannot be written is not worth
// ending the game over, but the player hears that the secrets were earned and could not be kept.
void Game::awardSecrets() {
    if (platform_.files.exists(secretsFile()) || !field_.earnedSecrets()) return;
    std::string error;
    if (!platform_.files.writeAtomically(secretsFile(), SecretsText, error)) {
        platform_.diagnostics.warn("the secrets file could not be written: " + error);
        playback_.speakPrompt(sounds::info::csn);
        return;
    }
    playback_.speakPrompt(sounds::info::chw);
}

}  // namespace tinselor
