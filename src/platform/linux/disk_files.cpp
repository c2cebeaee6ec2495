#include "platform/linux/disk_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tinselor {
namespace {

std::string describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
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
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FileContents unreadable(const std::string& what, const std::string& path) {
    FileContents result;
    result.status = FileContents::Status::Unreadable;
    result.error = describe(what, path);
    return result;
}

}  // namespace

FileContents DiskFiles::read(const std::string& path) const {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return unreadable("Cannot open", path);
    }
    FileContents result;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            FileContents failure = unreadable("Cannot read", path);
            ::close(fd);
            return failure;
        }
        result.text.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    result.status = FileContents::Status::Read;
    return result;
}

bool DiskFiles::writeAtomically(const std::string& path, const std::string& contents, std::string& error) {
    // The per-user folders do not exist until the game first keeps something there.
    std::error_code ignored;
    std::filesystem::create_directories(folderOf(path), ignored);
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = describe("Cannot create", temporary);
        return false;
    }
    bool ok = writeAll(fd, contents);
    if (!ok) error = describe("Cannot write", temporary);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = describe("Cannot flush", temporary);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = describe("Cannot close", temporary);
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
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
