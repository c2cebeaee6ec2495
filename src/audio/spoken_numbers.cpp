/*
 * Speaks a number as its recorded words, one after another, through the speech slot.
 */
#include "audio/number_words.h"
#include "audio/playback.h"

namespace tinselor {

void Playback::SayNumberFile(const std::string& path, int32_t pan, bool wait) {
    if (wait && !keepInMessage(path)) return;
    SoundHandle& speech = slots_.speech;
    speech = engine_.LoadSound(path);
    speech->SetPan(pan);
    speech->Play(Sound::PlayOnce);
    // Without the wait, loading the next word into the same slot would silence this one.
    if (wait) waitWhilePlaying(speech);
}

void Playback::SayNumber(int32_t number) {
    for (const std::string& word : numberWordFiles(number)) SayNumberFile(soundPath("numbers/" + word), 0, true);
}

}  // namespace tinselor
