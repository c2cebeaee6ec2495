#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tinselor::web {

// Mixed frames on their way to the page's AudioWorklet, in the wasm memory both share. The mixer
// thread writes whole quanta ahead of `read`; the worklet copies one quantum per process() and
// moves `read` on, or, finding less than a quantum, plays silence and counts it in `silent`. The
// counts run on for ever and wrap at 2^32; frame n lies at slot n % capacity. The page reads this
// layout by offsets: four 32-bit words, then the samples.
struct AudioRing {
    static constexpr int kQuantumFrames = 128;  // what one AudioWorklet process() plays

    std::atomic<uint32_t> read{0};
    std::atomic<uint32_t> write{0};
    std::atomic<uint32_t> silent{0};
    uint32_t capacityFrames = 0;
    int16_t samples[1];  // capacityFrames stereo frames, interleaved; allocated past the struct

    uint32_t framesQueued() const {
        return write.load(std::memory_order_acquire) - read.load(std::memory_order_acquire);
    }
    int16_t* slotOf(uint32_t frame) { return samples + 2 * (frame % capacityFrames); }
};

static_assert(sizeof(std::atomic<uint32_t>) == 4, "the page reads the ring as 32-bit words");
static_assert(offsetof(AudioRing, samples) == 16, "the page finds the samples 16 bytes in");

}  // namespace tinselor::web
