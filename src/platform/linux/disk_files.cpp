#include "platform/linux/disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/file_limits.h"

namespace tinselor {
namespace {

// The process's file-creation mask, read once before any thread could create a file: umask can
// only be read by setting it. A temporary file is made 0600; the saved file gets the mode an
// ordinary new file would.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
const mode_t kSavedFileMode = 0644 & ~currentUmask();

std::string describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(DiskCalls& calls, int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = calls.write(fd, contents.data() + done, contents.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself survive a power cut. The new file is already complete either way, so
// a folder that refuses to be synced does not fail the save.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Why what was opened at `path` is not a file to read, or nothing when it is one.
std::optional<std::string> notAFileToRead(int fd, const std::string& path, struct stat& info) {
    if (::fstat(fd, &info) != 0) return describe("Cannot read", path);
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return describe("Cannot read", path);
    }
    if (!S_ISREG(info.st_mode)) return "Cannot read " + path + ": " + kNotARegularFile;
    return std::nullopt;
}

FileContents readOpenFile(int fd, const std::string& path) {
    struct stat info {};
    if (const auto why = notAFileToRead(fd, path, info)) return FileContents::unreadable(*why);
    FileContents result;
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return FileContents::unreadable(describe("Cannot read", path));
        }
        // Counted as it is read, not taken from the size: a file can grow while it is read.
        if (result.text.size() + static_cast<size_t>(got) > kLargestGameFile)
            return FileContents::unreadable("Cannot read " + path + ": " + kLargerThanAnyGameFile);
        result.text.append(chunk, static_cast<size_t>(got));
    }
    result.status = FileContents::Status::Read;
    return result;
}

// Reads no further than the size the file had when it was opened, so a file that grows cannot
// take more than its caller agreed to read.
class DiskReader : public FileReader {
public:
    DiskReader(int fd, uint64_t size, std::string path) : fd_(fd), size_(size), path_(std::move(path)) {}
    ~DiskReader() override { ::close(fd_); }
    DiskReader(const DiskReader&) = delete;
    DiskReader& operator=(const DiskReader&) = delete;

    uint64_t size() const override { return size_; }

    bool readAt(uint64_t offset, void* out, size_t count, std::string& error) override {
        if (offset > size_ || count > size_ - offset) {
            error = "Cannot read " + path_ + ": " + kPastItsEnd;
            return false;
        }
        size_t done = 0;
        while (done < count) {
            const ssize_t got =
                ::pread(fd_, static_cast<char*>(out) + done, count - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error = describe("Cannot read", path_);
                return false;
            }
            if (got == 0) {  // cut short since it was opened
                error = "Cannot read " + path_ + ": " + kPastItsEnd;
                return false;
            }
            done += static_cast<size_t>(got);
        }
        return true;
    }

private:
    int fd_;
    uint64_t size_;
    std::string path_;
};

// Without O_NONBLOCK a FIFO with no writer would hold the open for ever; it is refused once it
// is seen to be one.
int openToRead(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); }

}  // namespace

FileContents DiskFiles::read(const std::string& path) const {
    const int fd = openToRead(path);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return FileContents::unreadable(describe("Cannot open", path));
    }
    FileContents result = readOpenFile(fd, path);
    ::close(fd);
    return result;
}

OpenedFile DiskFiles::open(const std::string& path, uint64_t largest) const {
    const int fd = openToRead(path);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return OpenedFile::unreadable(describe("Cannot open", path));
    }
    struct stat info {};
    std::optional<std::string> why = notAFileToRead(fd, path, info);
    if (!why && static_cast<uint64_t>(info.st_size) > largest) why = "Cannot read " + path + ": " + largerThan(largest);
    if (why) {
        ::close(fd);
        return OpenedFile::unreadable(*why);
    }
    return {FileContents::Status::Read, std::make_unique<DiskReader>(fd, static_cast<uint64_t>(info.st_size), path), {}};
}

bool DiskFiles::writeAtomically(const std::string& path, const std::string& contents, std::string& error) {
    // The per-user folders do not exist until the game first keeps something there.
    std::error_code ignored;
    std::filesystem::create_directories(folderOf(path), ignored);
    // A temporary of its own for every save: two programs saving one file at once must never
    // write into the same one, or the file renamed into place could be half of each.
    std::string temporary = path + ".XXXXXX.tmp";
    const int fd = calls_.createUnique(temporary, 4);
    if (fd < 0) {
        error = describe("Cannot create a temporary file to replace", path);
        return false;
    }
    // The save's result does not depend on it: some file systems keep no modes at all.
    ::fchmod(fd, kSavedFileMode);
    bool ok = writeAll(calls_, fd, contents);
    if (!ok) error = describe("Cannot write", path);
    if (ok && calls_.flush(fd) != 0) {
        ok = false;
        error = describe("Cannot flush", path);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = describe("Cannot close", path);
    }
    if (ok && calls_.rename(temporary, path) != 0) {
        ok = false;
        error = describe("Cannot replace", path);
    }
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

bool DiskFiles::remove(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return !error;
}

bool DiskFiles::exists(const std::string& path) const {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace tinselor
