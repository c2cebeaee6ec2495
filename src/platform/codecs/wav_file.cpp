#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/codecs/wav_decoder.h"
#include "platform/sound_files.h"

namespace tinselor {

using namespace wav_error;

namespace {

// An open sound file, read only where asked: its headers are checked before its sound data is
// read, so a large file that is not a sound costs a few reads, not its size in memory.
class OpenFile : public WavSource {
public:
    OpenFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    uint64_t size() const override { return size_; }
    bool readAt(uint64_t offset, unsigned char* out, size_t count) const override {
        size_t done = 0;
        while (done < count) {
            const ssize_t got = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            done += static_cast<size_t>(got);
        }
        return true;
    }

private:
    int fd_;
    uint64_t size_;
};

}  // namespace

LoadResult loadWavFile(const std::string& path) {
    // Non-blocking, so that a FIFO put in the sound folder is refused instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return wavFailure(kFileNotFound, path, "file not found");
        return wavUnreadable(path);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const LoadResult error = wavUnreadable(path);
        ::close(fd);
        return error;
    }
    const OpenFile file(fd, static_cast<uint64_t>(info.st_size));
    if (!S_ISREG(info.st_mode)) return wavFailure(kFileAccessError, path, "is not a file");
    return decodeWav(file, path);
}

}  // namespace tinselor
