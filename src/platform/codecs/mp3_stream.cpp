/*
 * Owns an MP3 stream's decoder thread, which starts at construction when a decoding function is
 * given. Destruction signals cancellation and joins the thread.
 */
#include "platform/sound_files.h"

namespace tinselor {

Mp3Stream::Mp3Stream(std::shared_ptr<const PcmSound> sound, std::shared_ptr<const std::atomic<int64_t>> framesReady,
                     Decoder decodeRest)
    : sound_(std::move(sound)), framesReady_(std::move(framesReady)) {
    if (decodeRest) decoder_ = std::thread([this, decodeRest = std::move(decodeRest)] { decodeRest(cancelled_); });
}

Mp3Stream::~Mp3Stream() {
    cancelled_.store(true, std::memory_order_relaxed);
    if (decoder_.joinable()) decoder_.join();
}

void Mp3Stream::waitUntilDecoded() {
    // Blocks until the decoder thread returns.
    if (decoder_.joinable()) decoder_.join();
}

}  // namespace tinselor
