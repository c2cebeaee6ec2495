#include "shell/main_form.h"

namespace tinselor {

// A game that kept its secrets beside the program and now runs from a folder the player cannot
// write (installed, or moved) would lose them; they follow the player to their data folder once.
// The old file stays where it cannot be removed: the new one is what the game reads from now on.
void MainForm::moveSecretsToPlayerFolder() {
    const std::string old = secretsBesideProgram(platform_.paths);
    const std::string& now = platform_.paths.secretsFile;
    if (now == old || platform_.files.exists(now)) return;
    const FileContents contents = platform_.files.read(old);
    if (contents.status != FileContents::Status::Read) return;
    std::string error;
    if (!platform_.files.writeAtomically(now, contents.text, error)) {
        platform_.diagnostics.warn("the secrets could not be moved to " + now + ": " + error);
        return;
    }
    platform_.files.remove(old);
}

}  // namespace tinselor
