#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace tinselor {

// A whole recording in memory, 16-bit interleaved. Voices made from it share it read-only, from
// the game thread and the audio thread alike.
struct PcmSound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;
    // Set only while the recording is still being decoded into `samples`, which is sized for the
    // whole of it from the start: how many frames from the start are ready. The decoder publishes
    // with a release store, and the audio thread never reads past what it has acquired.
    std::shared_ptr<const std::atomic<int64_t>> framesReady;

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

}  // namespace tinselor
