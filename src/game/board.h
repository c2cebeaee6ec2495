#pragma once
#include <cstdint>

#include "audio/sound.h"

namespace tinselor {

constexpr int32_t Squares = 30;
constexpr int32_t SleighKind = 5;  // a slot kind; 1 to 4 are the gift variants

// A slot that never held a sound has nothing to stop or start.
inline void stopSound(const SoundHandle& sound) {
    if (sound) sound->Stop();
}

inline void playSound(const SoundHandle& sound, int32_t flags) {
    if (sound) sound->Play(flags);
}

}  // namespace tinselor
