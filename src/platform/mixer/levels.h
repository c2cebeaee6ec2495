#pragma once
#include <cstdint>

namespace tinselor {

// The game speaks in DirectSound-style units: hundredths of a dB of attenuation for volume, and
// for pan the attenuation of the opposite channel. These turn them into linear channel gains.
inline constexpr int32_t kSilentLevel = -10000;
inline constexpr int32_t kFullLevel = 0;
inline constexpr int32_t kPanLeftOnly = -10000;
inline constexpr int32_t kPanRightOnly = 10000;
inline constexpr int32_t kMinFrequency = 100;
inline constexpr int32_t kMaxFrequency = 200000;

int32_t clampVolume(int32_t volume);
int32_t clampPan(int32_t pan);
int32_t clampFrequency(int32_t hz);

// 10^(hundredthsDb / 2000), with -10000 and below meaning true silence.
float attenuationToGain(int32_t hundredthsDb);

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

// Volume attenuates both channels; a negative pan attenuates the right one, a positive pan the left.
StereoGain stereoGain(int32_t volume, int32_t pan);

}  // namespace tinselor
