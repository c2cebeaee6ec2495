#pragma once
#include <cstdint>

#include "platform/mixer/levels.h"

namespace tinselor {

// A stretch of one voice that needs no decision per frame: every frame it reads has its next frame
// inside the recording (no loop seam, no end), and a glide in it is not about to end. The mixer
// spends nearly all its time here, so the stretch is mixed in one tight loop.
struct SteadyRun {
    const int16_t* samples;
    int channels;
    int rightOffset;
    uint64_t position;  // 32.32 source frames, as in VoiceState
    uint64_t step;
    StereoGain gain;
    // Frame k of the run is mixed at gain + (k + 1) * glideStep; zero when no glide runs.
    StereoGain glideStep;
};

// Adds `frames` stereo frames of the run to `mix` (interleaved): linear interpolation between each
// frame and the next, times the gain. The portable path follows the frame-by-frame mixer's order
// of operations; the vector paths keep their fractions and gains running in vectors, which moves
// the output by far less than one step of its 16 bits.
using SteadyRunMixer = void (*)(const SteadyRun& run, float* mix, int frames);

// One frame at a time; runs anywhere.
void mixSteadyRunPortable(const SteadyRun& run, float* mix, int frames);
#if defined(__SSE2__)
// Four frames at a time with SSE2, which every x86-64 has.
void mixSteadyRunSse2(const SteadyRun& run, float* mix, int frames);
inline constexpr SteadyRunMixer kFastestSteadyRunMixer = mixSteadyRunSse2;
#else
inline constexpr SteadyRunMixer kFastestSteadyRunMixer = mixSteadyRunPortable;
#endif

}  // namespace tinselor
