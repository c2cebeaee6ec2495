#include <mpg123.h>

#include <memory>

#include "platform/sound_files.h"

namespace tinselor {
namespace {

struct HandleCloser {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Mp3Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

// Asks for 16-bit output at whatever rate and channel count the file has, so nothing is resampled
// or remixed here: the mixer plays any rate.
bool acceptOnly16Bit(mpg123_handle* handle) {
    if (mpg123_format_none(handle) != MPG123_OK) return false;
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        if (mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
            return false;
    }
    return true;
}

Mp3Handle openQuietly(const std::string& path) {
    int error = MPG123_OK;
    Mp3Handle handle(mpg123_new(nullptr, &error));
    if (!handle) return nullptr;
    // A broken file must not print anything: the game goes on without its music.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (!acceptOnly16Bit(handle.get())) return nullptr;
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return nullptr;
    return handle;
}

}  // namespace

std::shared_ptr<const PcmSound> decodeMp3File(const std::string& path) {
    Mp3Handle handle = openQuietly(path);
    if (!handle) return nullptr;

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0)
        return nullptr;
    // Scanning reads every frame header once so the length is exact and the song can be decoded
    // straight into a buffer of its final size: a long song is never held twice.
    if (mpg123_scan(handle.get()) != MPG123_OK) return nullptr;
    const off_t frames = mpg123_length(handle.get());
    if (frames <= 0) return nullptr;

    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = static_cast<int>(rate);
    sound->channels = channels;
    sound->samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));

    auto* out = reinterpret_cast<unsigned char*>(sound->samples.data());
    const size_t capacity = sound->samples.size() * sizeof(int16_t);
    size_t filled = 0;
    while (filled < capacity) {
        size_t done = 0;
        const int result = mpg123_read(handle.get(), out + filled, capacity - filled, &done);
        filled += done;
        if (result == MPG123_DONE) break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
        if (result == MPG123_OK && done == 0) break;
    }
    sound->samples.resize(filled / (sizeof(int16_t) * static_cast<size_t>(channels)) * static_cast<size_t>(channels));
    if (sound->samples.empty()) return nullptr;
    return sound;
}

}  // namespace tinselor
