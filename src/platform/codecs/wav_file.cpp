#include <sndfile.h>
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

LoadResult failure(int number, const std::string& path, const std::string& reason) {
    return {nullptr, number, path + ": " + reason};
}

LoadResult truncated(const std::string& path, int64_t announced, int64_t found) {
    return failure(kInputPastEnd, path,
                   "is truncated: its header announces " + std::to_string(announced) + " frames but only " +
                       std::to_string(std::max<int64_t>(found, 0)) + " are there");
}

// libsndfile reads the file from this buffer, so the file is read once and cannot change under us.
struct MemoryFile {
    const std::vector<unsigned char>& bytes;
    sf_count_t at = 0;
};

sf_count_t memoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t size = memoryLength(user);
    sf_count_t to = offset;
    if (whence == SEEK_CUR) to += file->at;
    if (whence == SEEK_END) to += size;
    file->at = std::clamp<sf_count_t>(to, 0, size);
    return file->at;
}

sf_count_t memoryRead(void* out, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(memoryLength(user) - file->at, 0, count);
    std::memcpy(out, file->bytes.data() + file->at, static_cast<size_t>(n));
    file->at += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

uint32_t littleEndian32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// libsndfile quietly shortens a data chunk that runs past the end of the file, so the size the
// header announces is read here to catch a truncated file. Empty when there is no such chunk.
std::optional<uint32_t> announcedDataBytes(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    size_t at = 12;
    while (bytes.size() - at >= 8) {
        const unsigned char* chunk = bytes.data() + at;
        const uint32_t length = littleEndian32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) return length;
        const uint64_t next = at + 8 + static_cast<uint64_t>(length) + (length & 1);
        if (next > bytes.size()) return std::nullopt;
        at = static_cast<size_t>(next);
    }
    return std::nullopt;
}

std::string formatName(int subtype) {
    switch (subtype) {
    case SF_FORMAT_PCM_24: return "24-bit PCM";
    case SF_FORMAT_PCM_32: return "32-bit PCM";
    case SF_FORMAT_FLOAT: return "32-bit float";
    case SF_FORMAT_DOUBLE: return "64-bit float";
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM: return "ADPCM";
    case SF_FORMAT_ULAW: return "u-law";
    case SF_FORMAT_ALAW: return "A-law";
    case SF_FORMAT_GSM610: return "GSM 6.10";
    default: return "a compressed format";
    }
}

// Reads the whole file, or says why it cannot.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes, LoadResult& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) error = failure(kFileNotFound, path, "file not found");
        else error = failure(kFileAccessError, path, std::string("cannot be read: ") + std::strerror(errno));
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

class SoundFile {
public:
    SoundFile(MemoryFile& memory, SF_INFO& info) {
        static SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
        file_ = sf_open_virtual(&io, SFM_READ, &info, &memory);
    }
    ~SoundFile() {
        if (file_) sf_close(file_);
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    SNDFILE* get() const { return file_; }

private:
    SNDFILE* file_ = nullptr;
};

}  // namespace

LoadResult loadWavFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    LoadResult error;
    if (!readWholeFile(path, bytes, error)) return error;

    const std::optional<uint32_t> announcedBytes = announcedDataBytes(bytes);
    if (!announcedBytes) return failure(kBadFileFormat, path, "is not a WAV file");

    MemoryFile memory{bytes};
    SF_INFO info{};
    SoundFile file(memory, info);
    if (!file.get()) return failure(kBadFileFormat, path, std::string("is not a valid WAV file (") + sf_strerror(nullptr) + ")");

    const int type = info.format & SF_FORMAT_TYPEMASK;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX) return failure(kBadFileFormat, path, "is not a WAV file");
    int bytesPerSample = 0;
    if (subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_S8) bytesPerSample = 1;
    if (subtype == SF_FORMAT_PCM_16) bytesPerSample = 2;
    if (bytesPerSample == 0) return failure(kBadFileFormat, path, "is not 8- or 16-bit PCM (it is " + formatName(subtype) + ")");
    if (info.channels < 1 || info.channels > 2) {
        return failure(kBadFileFormat, path, "has " + std::to_string(info.channels) + " channels; only mono and stereo are played");
    }
    if (info.samplerate <= 0) return failure(kBadFileFormat, path, "has no valid sample rate");

    const int64_t announcedFrames = *announcedBytes / (bytesPerSample * info.channels);
    if (announcedFrames == 0) return failure(kBadFileFormat, path, "has no sound data");
    if (info.frames < announcedFrames) return truncated(path, announcedFrames, info.frames);

    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = info.samplerate;
    sound->channels = info.channels;
    sound->samples.resize(static_cast<size_t>(announcedFrames) * info.channels);
    const sf_count_t read = sf_readf_short(file.get(), sound->samples.data(), announcedFrames);
    if (read < announcedFrames) return truncated(path, announcedFrames, read);
    return {std::move(sound), 0, {}};
}

}  // namespace tinselor
