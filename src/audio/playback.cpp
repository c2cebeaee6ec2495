#include "audio/playback.h"

namespace tinselor {

Playback::Playback(SoundEngine& engine, EventPump& pump, Trace& trace, KeyRecord& keys, SoundSlots& slots,
                   PlaceKeeper& places)
    : engine_(engine), pump_(pump), trace_(trace), keys_(keys), slots_(slots), places_(places) {}

void Playback::startPlaying(SoundHandle& slot, const std::string& path) {
    slot = engine_.LoadSound(path);
    slot->Play(Sound::PlayOnce);
}

void Playback::startPlaying(SoundHandle& slot, const std::string& path, int32_t volume, int32_t flags) {
    slot = engine_.LoadSound(path);
    slot->SetVolume(volume);
    slot->Play(flags);
}

void Playback::playAndWait(SoundHandle& slot, const std::string& path) {
    startPlaying(slot, path);
    waitWhilePlaying(slot);
}

void Playback::waitWhilePlaying(const SoundHandle& slot) {
    while (slot && slot->GetStatus() == Sound::StatusPlaying) pump_.wait();
}

void Playback::sayInTurn(SoundHandle& slot, const std::vector<std::string>& names) {
    keys_.HasAlreadyPressedKey = true;
    for (const std::string& name : names) {
        startPlaying(slot, soundPath(name));
        while (slot->GetStatus() == Sound::StatusPlaying) {
            if (!keys_.HasAlreadyPressedKey) {
                slot->Stop();
                return;
            }
            pump_.wait();
        }
    }
}

void Playback::speakPrompt(const std::string& name) { playAndWait(slots_.speech, soundPath(name)); }

}  // namespace tinselor
