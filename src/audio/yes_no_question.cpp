#include "platform/keys.h"
#include "shell/main_form.h"

namespace tinselor {

bool MainForm::askYesNo(int32_t number) {
    setPlace(Place::Intro);
    for (;;) {
        speech = LoadSound(spath + "/info/pf" + std::to_string(number) + ".wav");
        speech->Play(Sound::PlayOnce);
        // Cleared after the question starts: only a key pressed from now on answers it.
        keydown_k = 0;
        keydown_s = 0;
        while (keydown_k == 0) pump().wait();
        speech->Stop();
        if (keydown_k == vk::N) return false;
        if (keydown_k == vk::Y) return true;
    }
}

}  // namespace tinselor
