// The WAV reader is our own rather than libsndfile's. libsndfile 1.2.0 loops for ever on some small
// damaged files (a LIST chunk whose sub-chunks run past it is enough), and a sound folder is
// outside input: one such file froze the game before it could say that a sound failed to load.
// What the game plays is plain PCM, 8 or 16 bits, mono or stereo, which takes a page to read; this
// reader walks each chunk once, always forwards and never past the end of the bytes it holds, so
// it cannot loop, and anything it does not know is refused with a reason.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound_files.h"

namespace tinselor {

namespace {

// The numbers the fatal-error message box shows, as the classic runtime errors for the same faults.
constexpr int kFileNotFound = 53;
constexpr int kInputPastEnd = 62;
constexpr int kFileAccessError = 75;
constexpr int kBadFileFormat = 321;

// Our recordings are seconds long; a file this large is a mistake, not a sound.
constexpr int64_t kLargestFile = 256LL << 20;
// Above the highest rate any recorder writes; a larger number is damage, and it has to fit an int.
constexpr uint32_t kHighestRate = 768000;

constexpr uint16_t kPcmTag = 1;
constexpr uint16_t kExtensibleTag = 0xFFFE;

using Bytes = std::vector<unsigned char>;

LoadResult failure(int number, const std::string& path, const std::string& reason) {
    return {nullptr, number, path + ": " + reason};
}

uint16_t littleEndian16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t littleEndian32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t tag = 0;  // for an extensible file, the tag of its sub-format
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

// Where the data chunk's bytes lie: `announced` is what its header says, `available` what the file
// really holds of it.
struct DataChunk {
    size_t offset = 0;
    uint32_t announced = 0;
    size_t available = 0;
};

struct Chunks {
    std::optional<Format> format;
    std::optional<DataChunk> data;
};

std::optional<Format> readFormat(const unsigned char* chunk, uint32_t length) {
    if (length < 16) return std::nullopt;
    Format format{littleEndian16(chunk), littleEndian16(chunk + 2), littleEndian32(chunk + 4),
                  littleEndian16(chunk + 14)};
    // An extensible header names its real format in the first two bytes of its sub-format GUID.
    if (format.tag == kExtensibleTag && length >= 40) format.tag = littleEndian16(chunk + 24);
    return format;
}

// Walks the chunks after "RIFF....WAVE". The RIFF length is not trusted (editors get it wrong);
// the bytes read are. A chunk that runs past the end ends the walk: nothing after it can be found.
std::optional<Chunks> findChunks(const Bytes& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Chunks found;
    size_t at = 12;
    while (bytes.size() - at >= 8 && !(found.format && found.data)) {
        const unsigned char* header = bytes.data() + at;
        const uint32_t length = littleEndian32(header + 4);
        const size_t bodyAt = at + 8;
        const size_t available = std::min<size_t>(length, bytes.size() - bodyAt);
        if (std::memcmp(header, "fmt ", 4) == 0 && !found.format) {
            if (available < length) return std::nullopt;
            found.format = readFormat(bytes.data() + bodyAt, length);
            if (!found.format) return std::nullopt;
        } else if (std::memcmp(header, "data", 4) == 0 && !found.data) {
            found.data = DataChunk{bodyAt, length, available};
        }
        const uint64_t next = bodyAt + static_cast<uint64_t>(length) + (length & 1);
        if (next > bytes.size()) break;
        at = static_cast<size_t>(next);
    }
    if (!found.format || !found.data) return std::nullopt;
    return found;
}

std::string formatName(const Format& format) {
    switch (format.tag) {
        case kPcmTag: return std::to_string(format.bits) + "-bit PCM";
        case 3: return std::to_string(format.bits) + "-bit float";
        case 2:
        case 0x11: return "ADPCM";
        case 6: return "A-law";
        case 7: return "u-law";
        case 0x31: return "GSM 6.10";
        default: return "a compressed format";
    }
}

// 8-bit WAV is unsigned around 128, 16-bit signed little-endian; both come out as signed 16-bit.
PcmSamples toSamples(const unsigned char* data, size_t count, int bytesPerSample) {
    PcmSamples samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = bytesPerSample == 1 ? static_cast<int16_t>((data[i] - 128) * 256)
                                         : static_cast<int16_t>(littleEndian16(data + 2 * i));
    }
    return samples;
}

LoadResult decodeWav(const Bytes& bytes, const std::string& path) {
    const std::optional<Chunks> chunks = findChunks(bytes);
    if (!chunks) return failure(kBadFileFormat, path, "is not a WAV file");
    const Format& format = *chunks->format;
    const DataChunk& data = *chunks->data;

    const int bytesPerSample =
        format.tag == kPcmTag && format.bits >= 1 && format.bits <= 16 ? (format.bits + 7) / 8 : 0;
    if (bytesPerSample == 0)
        return failure(kBadFileFormat, path, "is not 8- or 16-bit PCM (it is " + formatName(format) + ")");
    if (format.channels < 1 || format.channels > 2) {
        return failure(kBadFileFormat, path,
                       "has " + std::to_string(format.channels) + " channels; only mono and stereo are played");
    }
    if (format.rate == 0 || format.rate > kHighestRate)
        return failure(kBadFileFormat, path, "has no valid sample rate");

    const size_t frameBytes = static_cast<size_t>(bytesPerSample) * format.channels;
    const size_t announcedFrames = data.announced / frameBytes;
    if (announcedFrames == 0) return failure(kBadFileFormat, path, "has no sound data");
    const size_t foundFrames = data.available / frameBytes;
    if (foundFrames < announcedFrames) {
        return failure(kInputPastEnd, path,
                       "is truncated: its header announces " + std::to_string(announcedFrames) + " frames but only " +
                           std::to_string(foundFrames) + " are there");
    }

    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = static_cast<int>(format.rate);
    sound->channels = format.channels;
    sound->samples = toSamples(bytes.data() + data.offset, announcedFrames * format.channels, bytesPerSample);
    return {std::move(sound), 0, {}};
}

// Reads the whole file, or says why it cannot.
bool readWholeFile(const std::string& path, Bytes& bytes, LoadResult& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            error = failure(kFileNotFound, path, "file not found");
        else
            error = failure(kFileAccessError, path, std::string("cannot be read: ") + std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = failure(kFileAccessError, path, "is not a file");
        return false;
    }
    if (info.st_size > kLargestFile) {
        error = failure(kBadFileFormat, path, "is too large to be a sound (over 256 MB)");
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = failure(kFileAccessError, path, std::string("cannot be read: ") + std::strerror(errno));
        return false;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = failure(kFileAccessError, path, "cannot be read: input/output error");
        return false;
    }
    bytes.resize(got);
    return true;
}

}  // namespace

LoadResult loadWavFile(const std::string& path) {
    Bytes bytes;
    LoadResult error;
    if (!readWholeFile(path, bytes, error)) return error;
    return decodeWav(bytes, path);
}

}  // namespace tinselor
