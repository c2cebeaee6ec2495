#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/sound_files.h"

namespace tinselor {
namespace {

// What the decoder reads from: the file as the platform's files opened it, and where it is in it.
// mpg123 reads and seeks as it would a file descriptor, through the functions below.
struct Mp3Source {
    std::unique_ptr<FileReader> reader;
    off_t at = 0;
};

mpg123_ssize_t readSource(void* handle, void* out, size_t count) {
    auto& source = *static_cast<Mp3Source*>(handle);
    const uint64_t left = source.reader->size() - static_cast<uint64_t>(source.at);
    count = static_cast<size_t>(std::min<uint64_t>(count, left));
    std::string ignored;
    if (count > 0 && !source.reader->readAt(static_cast<uint64_t>(source.at), out, count, ignored)) return -1;
    source.at += static_cast<off_t>(count);
    return static_cast<mpg123_ssize_t>(count);
}

off_t seekSource(void* handle, off_t offset, int whence) {
    auto& source = *static_cast<Mp3Source*>(handle);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    const auto size = static_cast<off_t>(source.reader->size());
    const off_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? source.at : size;
    if (offset < -from || from + offset > size) return -1;
    source.at = from + offset;
    return source.at;
}

// The handle owns what it reads from, which outlives it: mpg123_close is done with it first.
struct HandleCloser {
    std::unique_ptr<Mp3Source> source;
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Mp3Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

// What a stream decodes before it can be played: a quarter of a second is a fraction of a
// millisecond of work, and the decoder thread is far ahead again long before it is heard.
constexpr double kLeadSeconds = 0.25;
// The most frames any MPEG audio frame yields per byte of file: 1152 frames from the smallest
// frames (about 48 bytes) there are, with room to spare.
constexpr off_t kMostFramesPerByte = 48;
// Longer than any music the game plays (a minute or so) or that a player would put in its place.
// A song's buffer is sized for the whole song before it starts, so this, not the file, bounds the
// memory a song can take: about 58 MB at 48 kHz in stereo. A longer song stops here.
constexpr long kLongestSongSeconds = 5 * 60;
// The decoder thread publishes this much at a time.
constexpr int64_t kChunkFrames = 16384;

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

// A song that cannot be played says why, for whoever asked to play it.
std::string notDecodable(const std::string& path) { return path + ": not an MP3 file that can be decoded"; }

Mp3Handle openQuietly(const Files& files, const std::string& path, off_t& fileBytes, std::string& error) {
    OpenedFile opened = files.open(path, kLargestSoundFile);
    if (opened.status != FileContents::Status::Read) {
        error = opened.status == FileContents::Status::Missing ? path + ": file not found" : opened.error;
        return nullptr;
    }
    fileBytes = static_cast<off_t>(opened.reader->size());
    error = notDecodable(path);
    int result = MPG123_OK;
    Mp3Handle handle(mpg123_new(nullptr, &result), HandleCloser{std::make_unique<Mp3Source>()});
    if (!handle) return nullptr;
    handle.get_deleter().source->reader = std::move(opened.reader);
    // A broken file must not print anything: the game goes on without its music.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (!acceptOnly16Bit(handle.get())) return nullptr;
    if (mpg123_replace_reader_handle(handle.get(), readSource, seekSource, nullptr) != MPG123_OK) return nullptr;
    if (mpg123_open_handle(handle.get(), handle.get_deleter().source.get()) != MPG123_OK) return nullptr;
    return handle;
}

// The song's format and a buffer of its exact final size, not yet written. The length must be
// exact: a long song is never held twice, and a stream knows its duration before it is decoded.
// A file whose first frame tells its length (the encoder's info tag) is taken at its word;
// otherwise every frame header is read once to count them.
std::shared_ptr<PcmSound> sizedBuffer(mpg123_handle* handle, off_t fileBytes) {
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0)
        return nullptr;
    const off_t longest = static_cast<off_t>(kLongestSongSeconds) * rate;
    long accurate = 0;
    const bool tagged = mpg123_getstate(handle, MPG123_ACCURATE, &accurate, nullptr) == MPG123_OK && accurate;
    // A tag is only a claim: one announcing more than the file's bytes could ever hold, or more
    // than the longest song, is measured instead of believed.
    const off_t claimed = mpg123_length(handle);
    if (!tagged || claimed > fileBytes * kMostFramesPerByte || claimed > longest) {
        if (mpg123_scan(handle) != MPG123_OK) return nullptr;
    }
    const off_t frames = std::min(mpg123_length(handle), longest);
    if (frames <= 0) return nullptr;
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = static_cast<int>(rate);
    sound->channels = channels;
    sound->samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    return sound;
}

// Decodes the next frames into sound.samples from frame `from` up to frame `to` at most; returns
// the frame reached, short of `to` only at the end of the file or at damage.
int64_t decodeFrames(mpg123_handle* handle, PcmSound& sound, int64_t from, int64_t to) {
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(sound.channels);
    auto* out = reinterpret_cast<unsigned char*>(sound.samples.data()) + static_cast<size_t>(from) * frameBytes;
    const size_t capacity = static_cast<size_t>(to - from) * frameBytes;
    size_t filled = 0;
    while (filled < capacity) {
        size_t done = 0;
        const int result = mpg123_read(handle, out + filled, capacity - filled, &done);
        filled += done;
        if (result == MPG123_DONE) break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
        if (result == MPG123_OK && done == 0) break;
    }
    return from + static_cast<int64_t>(filled / frameBytes);
}

}  // namespace

std::shared_ptr<const PcmSound> decodeMp3File(const Files& files, const std::string& path, std::string& error) {
    off_t fileBytes = 0;
    Mp3Handle handle = openQuietly(files, path, fileBytes, error);
    if (!handle) return nullptr;
    std::shared_ptr<PcmSound> sound = sizedBuffer(handle.get(), fileBytes);
    if (!sound) return nullptr;
    const int64_t decoded = decodeFrames(handle.get(), *sound, 0, sound->frames());
    sound->samples.resize(static_cast<size_t>(decoded) * static_cast<size_t>(sound->channels));
    if (sound->samples.empty()) return nullptr;
    error.clear();
    return sound;
}

std::unique_ptr<Mp3Stream> streamMp3File(const Files& files, const std::string& path, std::string& error) {
    off_t fileBytes = 0;
    Mp3Handle handle = openQuietly(files, path, fileBytes, error);
    if (!handle) return nullptr;
    std::shared_ptr<PcmSound> sound = sizedBuffer(handle.get(), fileBytes);
    if (!sound) return nullptr;
    const int64_t total = sound->frames();
    const int64_t lead = std::min<int64_t>(total, static_cast<int64_t>(kLeadSeconds * sound->sampleRate));
    const int64_t begun = decodeFrames(handle.get(), *sound, 0, lead);
    if (begun == 0) return nullptr;
    error.clear();

    auto framesReady = std::make_shared<std::atomic<int64_t>>(begun);
    sound->framesReady = framesReady;
    // The thread owns the handle and writes only past what it has published; the buffer itself
    // is never resized, so the audio thread's view of it stays valid throughout.
    auto decodeRest = [handle = std::shared_ptr<mpg123_handle>(std::move(handle)), sound, framesReady,
                       total](const std::atomic<bool>& cancelled) {
        int64_t reached = framesReady->load(std::memory_order_relaxed);
        while (reached < total && !cancelled.load(std::memory_order_relaxed)) {
            const int64_t next = decodeFrames(handle.get(), *sound, reached, std::min(total, reached + kChunkFrames));
            // A damaged tail is heard as silence.
            if (next == reached) {
                std::fill(sound->samples.begin() + reached * sound->channels, sound->samples.end(), int16_t{0});
                reached = total;
            } else {
                reached = next;
            }
            framesReady->store(reached, std::memory_order_release);
        }
    };
    return std::make_unique<Mp3Stream>(sound, framesReady, std::move(decodeRest));
}

}  // namespace tinselor
