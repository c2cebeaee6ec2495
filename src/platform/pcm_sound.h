#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tinselor {

// Growing it leaves the new samples unset instead of zeroing them: a song's buffer is sized for the
// whole song before its first note, and zeroing megabytes of fresh memory there would hold up the
// key that started it. Whoever grows it writes every sample before anyone reads it.
template <typename T>
struct UnsetOnGrowth : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetOnGrowth<U>;
    };
    UnsetOnGrowth() = default;
    template <typename U>
    UnsetOnGrowth(const UnsetOnGrowth<U>&) noexcept {}
    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        std::allocator_traits<std::allocator<T>>::construct(static_cast<std::allocator<T>&>(*this), at,
                                                            std::forward<Args>(args)...);
    }
};
using PcmSamples = std::vector<int16_t, UnsetOnGrowth<int16_t>>;

// A whole recording in memory, 16-bit interleaved. Voices made from it share it read-only, from
// the game thread and the audio thread alike.
struct PcmSound {
    int sampleRate = 44100;
    int channels = 1;
    PcmSamples samples;
    // Set only while the recording is still being decoded into `samples`, which is sized for the
    // whole of it from the start: how many frames from the start are ready. The decoder publishes
    // with a release store, and the audio thread never reads past what it has acquired.
    std::shared_ptr<const std::atomic<int64_t>> framesReady;

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

}  // namespace tinselor
