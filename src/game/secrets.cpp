#include <filesystem>

#include "shell/main_form.h"

namespace tinselor {

std::string MainForm::secretsFile() const { return platform_.paths.programDir + "/cheats.txt"; }

void MainForm::activateSecrets() {
    if (secretsOn || !std::filesystem::exists(secretsFile())) return;
    w = LoadSound(spath + "/acheat.wav");
    w->Play(Sound::PlayOnce);
    secretsOn = true;
}

}  // namespace tinselor
