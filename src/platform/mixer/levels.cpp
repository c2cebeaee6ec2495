/*
 * Clamps the game's volume, pan and frequency to their ranges and turns the hundredths-of-a-dB
 * values into linear gains for each channel.
 */
#include "platform/mixer/levels.h"

#include <algorithm>
#include <cmath>

namespace tinselor {

int32_t clampVolume(int32_t volume) { return std::clamp(volume, kSilentLevel, kFullLevel); }

int32_t clampPan(int32_t pan) { return std::clamp(pan, kPanLeftOnly, kPanRightOnly); }

int32_t clampFrequency(int32_t hz) { return std::clamp(hz, kMinFrequency, kMaxFrequency); }

float attenuationToGain(int32_t hundredthsDb) {
    if (hundredthsDb <= kSilentLevel) return 0.0f;
    if (hundredthsDb >= 0) return 1.0f;
    // For example, -2000 gives 10^-1 = 0.1, and -600 gives about 0.5.
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

StereoGain stereoGain(int32_t volume, int32_t pan) {
    const float level = attenuationToGain(clampVolume(volume));
    pan = clampPan(pan);
    StereoGain gain{level, level};
    // With pan -2000, the left channel keeps the full level and the right channel is multiplied by
    // 0.1.
    if (pan < 0) gain.right *= attenuationToGain(pan);
    if (pan > 0) gain.left *= attenuationToGain(-pan);
    return gain;
}

}  // namespace tinselor
