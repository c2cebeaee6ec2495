#pragma once
#include <cstdint>
#include <vector>

namespace tinselor {

// A whole recording in memory, 16-bit interleaved. Voices made from it share it read-only, from
// the game thread and the audio thread alike.
struct PcmSound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

}  // namespace tinselor
