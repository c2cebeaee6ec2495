#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "audio/dshow8.h"
#include "audio/sound.h"

namespace tinselor {

// Every sound the game holds between calls. Loading a sound into a slot silences what it held,
// so each slot is one thing heard at a time.
struct SoundSlots {
    SoundHandle speech;   // spoken prompts and numbers
    SoundHandle oneplay;  // one-shot effects and prompts
    SoundHandle w;        // whip, bonus and secret effects
    SoundHandle giftAlarm, sleighAlarm;
    std::array<SoundHandle, 31> slotSound;  // squares 1-30
    SoundHandle backgroundSound;
    SoundHandle pausedAmbience;  // a quiet loop, so a paused game is not taken for a dead one
    SoundHandle volumeTick;      // heard at the game music's new level after Home or End
    std::unique_ptr<DShow8> mediaPlayer;
    int32_t bvol = 0;  // the game music's level, in the units of SetVolume
};

// A slot that never held a sound has nothing to stop or start.
inline void stopSound(const SoundHandle& sound) {
    if (sound) sound->Stop();
}

inline void playSound(const SoundHandle& sound, int32_t flags) {
    if (sound) sound->Play(flags);
}

}  // namespace tinselor
