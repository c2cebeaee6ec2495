#include "audio/number_words.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::SayNumberFile(const std::string& path, int32_t pan, bool wait) {
    speech = LoadSound(path);
    speech->SetPan(pan);
    speech->Play(Sound::PlayOnce);
    if (wait) waitWhilePlaying(speech);
}

void MainForm::SayNumber(int32_t number) {
    for (const std::string& word : numberWordFiles(number)) SayNumberFile(spath + "/numbers/" + word, 0, true);
}

}  // namespace tinselor
