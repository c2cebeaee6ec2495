// The WAV reader is our own rather than libsndfile's. libsndfile 1.2.0 loops for ever on some small
// damaged files (a LIST chunk whose sub-chunks run past it is enough), and a sound folder is
// outside input: one such file froze the game before it could say that a sound failed to load.
// What the game plays is plain PCM, 8 or 16 bits, mono or stereo, which takes a page to read; this
// reader walks each chunk once, always forwards and never past the end of the file, so it cannot
// loop; it reads the sound data only once the headers say it is a sound it plays, and anything it
// does not know is refused with a reason.
#include <algorithm>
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
    uint64_t offset = 0;
    uint32_t announced = 0;
    uint64_t available = 0;
};

struct Chunks {
    std::optional<Format> format;
    std::optional<DataChunk> data;
};

// The most of a fmt chunk anything here reads: an extensible header names its format by byte 26.
constexpr uint32_t kLongestFormat = 40;

std::optional<Format> readFormat(const unsigned char* chunk, uint32_t length) {
    if (length < 16) return std::nullopt;
    Format format{littleEndian16(chunk), littleEndian16(chunk + 2), littleEndian32(chunk + 4),
                  littleEndian16(chunk + 14)};
    // An extensible header names its real format in the first two bytes of its sub-format GUID.
    if (format.tag == kExtensibleTag && length >= kLongestFormat) format.tag = littleEndian16(chunk + 24);
    return format;
}

// An open sound file, read only where asked: its headers are checked before its sound data is
// read, so a large file that is not a sound costs a few reads, not its size in memory.
class OpenFile {
public:
    explicit OpenFile(FileReader& reader) : reader_(reader) {}

    uint64_t size() const { return reader_.size(); }
    // Exactly `count` bytes from `offset`, or false, with the reason kept for error().
    bool readAt(uint64_t offset, unsigned char* out, size_t count) const {
        return reader_.readAt(offset, out, count, error_);
    }
    const std::string& error() const { return error_; }

private:
    FileReader& reader_;
    mutable std::string error_;
};

// Walks the chunk headers after "RIFF....WAVE", reading no chunk's body but the format's. The RIFF
// length is not trusted (editors get it wrong); the file's size is. A chunk that runs past the
// end ends the walk: nothing after it can be found. False when the file cannot be read at all.
bool findChunks(const OpenFile& file, std::optional<Chunks>& found) {
    found.reset();
    unsigned char riff[12];
    if (file.size() < sizeof riff) return true;
    if (!file.readAt(0, riff, sizeof riff)) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return true;
    Chunks chunks;
    uint64_t at = sizeof riff;
    while (file.size() - at >= 8 && !(chunks.format && chunks.data)) {
        unsigned char header[8];
        if (!file.readAt(at, header, sizeof header)) return false;
        const uint32_t length = littleEndian32(header + 4);
        const uint64_t bodyAt = at + 8;
        const uint64_t available = std::min<uint64_t>(length, file.size() - bodyAt);
        if (std::memcmp(header, "fmt ", 4) == 0 && !chunks.format) {
            if (available < length) return true;
            unsigned char body[kLongestFormat];
            if (!file.readAt(bodyAt, body, std::min(length, kLongestFormat))) return false;
            chunks.format = readFormat(body, length);
            if (!chunks.format) return true;
        } else if (std::memcmp(header, "data", 4) == 0 && !chunks.data) {
            chunks.data = DataChunk{bodyAt, length, available};
        }
        const uint64_t next = bodyAt + length + (length & 1);
        if (next > file.size()) break;
        at = next;
    }
    if (chunks.format && chunks.data) found = chunks;
    return true;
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

// The reason, from the files, already names the file.
LoadResult unreadableFile(const std::string& error) { return {nullptr, kFileAccessError, error}; }

LoadResult decodeWav(const OpenFile& file, const std::string& path) {
    std::optional<Chunks> chunks;
    if (!findChunks(file, chunks)) return unreadableFile(file.error());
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
    const size_t foundFrames = static_cast<size_t>(data.available / frameBytes);
    if (foundFrames < announcedFrames) {
        return failure(kInputPastEnd, path,
                       "is truncated: its header announces " + std::to_string(announcedFrames) + " frames but only " +
                           std::to_string(foundFrames) + " are there");
    }

    Bytes bytes(announcedFrames * frameBytes);
    if (!file.readAt(data.offset, bytes.data(), bytes.size())) return unreadableFile(file.error());
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = static_cast<int>(format.rate);
    sound->channels = format.channels;
    sound->samples = toSamples(bytes.data(), announcedFrames * format.channels, bytesPerSample);
    return {std::move(sound), 0, {}};
}

}  // namespace

std::string wavFileBytes(const PcmSound& sound) {
    const auto channels = static_cast<uint32_t>(sound.channels);
    const auto rate = static_cast<uint32_t>(sound.sampleRate);
    const auto dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    const auto littleEndian = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
        return out;
    };
    std::string wav = "RIFF" + littleEndian(36 + dataBytes, 4) + "WAVEfmt " + littleEndian(16, 4) + littleEndian(1, 2) +
                      littleEndian(channels, 2) + littleEndian(rate, 4) + littleEndian(rate * channels * 2, 4) +
                      littleEndian(channels * 2, 2) + littleEndian(16, 2) + "data" + littleEndian(dataBytes, 4);
    const size_t header = wav.size();
    wav.resize(header + dataBytes);
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const auto sample = static_cast<uint16_t>(sound.samples[i]);
        wav[header + 2 * i] = static_cast<char>(sample & 0xFF);
        wav[header + 2 * i + 1] = static_cast<char>(sample >> 8);
    }
    return wav;
}

LoadResult loadWavFile(const Files& files, const std::string& path) {
    const OpenedFile opened = files.open(path, kLargestSoundFile);
    switch (opened.status) {
        case FileContents::Status::Missing: return failure(kFileNotFound, path, "file not found");
        case FileContents::Status::Unreadable: return unreadableFile(opened.error);
        case FileContents::Status::Read: break;
    }
    return decodeWav(OpenFile(*opened.reader), path);
}

}  // namespace tinselor
