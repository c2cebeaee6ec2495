#include "platform/web/web_audio_output.h"

#include <emscripten/threading.h>

#include <cstdlib>
#include <new>

namespace tinselor::web {

namespace {

// Long enough to cost nothing, short enough that close() is never held up by a page that stopped
// playing (a tab in the background).
constexpr double kLongestSleepMs = 50;

}  // namespace

void WebAudioOutput::FreeRing::operator()(AudioRing* ring) const {
    ring->~AudioRing();
    std::free(ring);
}

WebAudioOutput::WebAudioOutput(Connect connect, std::function<void()> onVoiceEnded)
    : connect_(std::move(connect)), mixer_(std::move(onVoiceEnded)) {}

WebAudioOutput::~WebAudioOutput() { close(); }

bool WebAudioOutput::open(std::string& error) {
    if (running_) return true;
    if (!ring_) {
        // aligned_alloc takes only whole multiples of the alignment.
        constexpr size_t kBytes = (sizeof(AudioRing) + 2 * sizeof(int16_t) * kRingFrames + 15) / 16 * 16;
        void* memory = std::aligned_alloc(16, kBytes);
        if (!memory) {
            error = "no memory for the sound ring";
            return false;
        }
        std::unique_ptr<AudioRing, FreeRing> ring(new (memory) AudioRing);
        ring->capacityFrames = kRingFrames;
        if (!connect_(*ring)) {
            error = "the page could not start its audio (the browser may not allow audio here)";
            return false;
        }
        ring_ = std::move(ring);
    }
    running_ = true;
    mixerThread_ = std::thread([this] { keepRingFull(); });
    return true;
}

void WebAudioOutput::close() {
    if (!running_) return;
    running_ = false;
    // The mixer thread sleeps on the read count: a wake makes it see that it must stop.
    emscripten_futex_wake(&ring_->read, 1);
    mixerThread_.join();
    // The worklet keeps the ring, and plays silence once it has taken what was written; the ring
    // is freed only with this output.
}

std::unique_ptr<Voice> WebAudioOutput::createVoice(std::shared_ptr<const PcmSound> sound, const std::string& name) {
    return mixer_.createVoice(std::move(sound), name);
}

void WebAudioOutput::keepRingFull() {
    AudioRing& ring = *ring_;
    while (running_.load(std::memory_order_relaxed)) {
        const uint32_t read = ring.read.load(std::memory_order_acquire);
        const uint32_t write = ring.write.load(std::memory_order_relaxed);
        if (write - read + AudioRing::kQuantumFrames <= ring.capacityFrames) {
            mixer_.render(ring.slotOf(write), AudioRing::kQuantumFrames);
            ring.write.store(write + AudioRing::kQuantumFrames, std::memory_order_release);
        } else {
            emscripten_futex_wait(&ring.read, read, kLongestSleepMs);
        }
    }
}

}  // namespace tinselor::web
