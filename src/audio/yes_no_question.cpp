#include "platform/keys.h"
#include "shell/main_form.h"

namespace tinselor {

bool MainForm::askYesNo(int32_t number) { return askYesNo(speech, spath + "/info/pf" + std::to_string(number) + ".wav"); }

bool MainForm::askYesNo(SoundHandle& slot, const std::string& prompt) {
    setPlace(Place::Intro);
    for (std::string said = prompt;;) {
        askForKey(slot, said);
        if (keydown_k == vk::N) return false;
        if (keydown_k == vk::Y) return true;
        // F1 tells the keys; any other key asks again.
        said = keydown_k == vk::F1 ? spath + "/help/question.wav" : prompt;
    }
}

void MainForm::askForKey(SoundHandle& slot, const std::string& prompt) {
    startPlaying(slot, prompt);
    // Cleared after the prompt starts: only a key pressed from now on answers it.
    keydown_k = 0;
    keydown_s = 0;
    while (keydown_k == 0) pump().wait();
    slot->Stop();
}

}  // namespace tinselor
