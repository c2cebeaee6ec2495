#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio_output.h"
#include "platform/mixer/mixer.h"
#include "platform/web/audio_ring.h"

namespace tinselor::web {

// The game's own mixer, rendering on a thread of its own into a ring that the page's AudioWorklet
// plays (see audio_ring.h). The audio thread of the browser never waits for us: the mixer thread
// keeps the ring full and sleeps on the ring's read count until the worklet takes a quantum.
// Built, opened, closed and given voices on the game thread.
class WebAudioOutput : public AudioOutput {
public:
    // Four quanta, 11.6 ms: the ring is the whole of the latency we add, and one quantum more
    // than two leaves the mixer thread a quantum's time to be scheduled on a busy machine.
    static constexpr uint32_t kRingFrames = 4 * AudioRing::kQuantumFrames;
    // The counts wrap at 2^32, where frame n must stay at slot n % capacity.
    static_assert((kRingFrames & (kRingFrames - 1)) == 0, "the ring's capacity is a power of two");

    // `connect` hands the ring to the page and tells whether it now plays it; `onVoiceEnded` runs
    // on the mixer thread (the pump's wake()).
    using Connect = std::function<bool(AudioRing& ring)>;
    WebAudioOutput(Connect connect, std::function<void()> onVoiceEnded);
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    bool open(std::string& error) override;
    void close() override;
    std::unique_ptr<Voice> createVoice(std::shared_ptr<const PcmSound> sound, const std::string& name) override;

    // Null while closed.
    AudioRing* ring() { return ring_.get(); }

private:
    struct FreeRing {
        void operator()(AudioRing* ring) const;
    };
    void keepRingFull();

    Connect connect_;
    Mixer mixer_;
    std::unique_ptr<AudioRing, FreeRing> ring_;
    std::atomic<bool> running_{false};
    std::thread mixerThread_;
};

}  // namespace tinselor::web
