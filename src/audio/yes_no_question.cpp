#include "audio/playback.h"
#include "audio/sound_names.h"
#include "platform/keys.h"

namespace tinselor {

bool Playback::askYesNo(int32_t number) {
    return askYesNo(slots_.speech, soundPath("info/pf" + std::to_string(number) + ".wav"));
}

bool Playback::askYesNo(SoundHandle& slot, const std::string& prompt) {
    places_.setPlace(Place::Intro);
    for (std::string said = prompt;;) {
        askForKey(slot, said);
        if (keys_.keydown_k == vk::N) return false;
        if (keys_.keydown_k == vk::Y) return true;
        // F1 tells the keys; any other key asks again.
        said = keys_.keydown_k == vk::F1 ? soundPath(sounds::help::question) : prompt;
    }
}

bool Playback::askYesNoWithin(SoundHandle& slot, const std::string& prompt) {
    const Place screen = places_.place();
    const bool yes = askYesNo(slot, prompt);
    places_.setPlace(screen);
    keys_.HasAlreadyPressedKey = true;
    return yes;
}

void Playback::askForKey(SoundHandle& slot, const std::string& prompt) {
    startPlaying(slot, prompt);
    // Cleared after the prompt starts: only a key pressed from now on answers it.
    keys_.forget();
    while (keys_.keydown_k == 0) pump_.wait();
    slot->Stop();
}

}  // namespace tinselor
