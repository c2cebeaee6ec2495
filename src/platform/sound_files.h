#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/pcm_sound.h"

namespace tinselor {

struct LoadResult {
    std::shared_ptr<const PcmSound> sound;  // null on failure
    int errorNumber = 0;
    std::string errorDescription;
};

// Our recordings are seconds long and our songs minutes; a larger file in the sound folder is a
// mistake, not a sound, and is refused before it is read.
inline constexpr uint64_t kLargestSoundFile = uint64_t{256} << 20;

// Sound files are read only through `files`, so a sound folder can be anywhere the platform keeps
// files, and one that cannot be read fails as any file does.

// PCM WAV, 8- or 16-bit, mono or stereo, any rate. Anything else is refused with a reason the
// player can be told: missing, unreadable, truncated, not PCM, not a WAV file at all.
LoadResult loadWavFile(const Files& files, const std::string& path);
// The bytes of a 16-bit PCM WAV file holding `sound`, as loadWavFile reads it back.
std::string wavFileBytes(const PcmSound& sound);

// An MP3 decoded whole, at its own rate and channel count. A missing or broken file gives an
// empty result, and `error` says why: music is never worth stopping the game for.
std::shared_ptr<const PcmSound> decodeMp3File(const Files& files, const std::string& path, std::string& error);

// An MP3 that can start playing before it is decoded: its length is exact at once, its beginning
// is decoded before streamMp3File returns, and a thread of its own decodes the rest ahead of any
// voice playing it (see PcmSound::framesReady). Letting it go stops that thread.
class Mp3Stream {
public:
    // `decodeRest` runs on the decoder thread, publishing through framesReady; it is given a flag
    // that asks it to stop early.
    using Decoder = std::function<void(const std::atomic<bool>& cancelled)>;
    Mp3Stream(std::shared_ptr<const PcmSound> sound, std::shared_ptr<const std::atomic<int64_t>> framesReady,
              Decoder decodeRest);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    std::shared_ptr<const PcmSound> sound() const { return sound_; }
    bool fullyDecoded() const { return framesReady_->load(std::memory_order_acquire) >= sound_->frames(); }
    // Blocks until the whole song is decoded; for callers that need every sample at once.
    void waitUntilDecoded();

private:
    std::shared_ptr<const PcmSound> sound_;
    std::shared_ptr<const std::atomic<int64_t>> framesReady_;
    std::atomic<bool> cancelled_{false};
    std::thread decoder_;
};

// Null for a missing or broken file, with the reason in `error`, as decodeMp3File.
std::unique_ptr<Mp3Stream> streamMp3File(const Files& files, const std::string& path, std::string& error);

}  // namespace tinselor
