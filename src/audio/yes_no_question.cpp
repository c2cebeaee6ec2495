#include "platform/keys.h"
#include "shell/main_form.h"

namespace tinselor {

bool MainForm::askYesNo(int32_t number) { return askYesNo(speech, spath + "/info/pf" + std::to_string(number) + ".wav"); }

bool MainForm::askYesNo(SoundHandle& slot, const std::string& prompt) {
    setPlace(Place::Intro);
    for (;;) {
        startPlaying(slot, prompt);
        // Cleared after the question starts: only a key pressed from now on answers it.
        keydown_k = 0;
        keydown_s = 0;
        while (keydown_k == 0) pump().wait();
        slot->Stop();
        if (keydown_k == vk::N) return false;
        if (keydown_k == vk::Y) return true;
    }
}

}  // namespace tinselor
