/*
 * Reads a file whole into memory through POSIX calls. A file that does not exist is told apart
 * from one that cannot be opened or read. For the latter, the error names the failed step, the
 * path and the system's reason.
 */
#include "platform/file_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tinselor {
namespace {

FileContents unreadable(const std::string& what, const std::string& path) {
    FileContents result;
    result.status = FileContents::Status::Unreadable;
    // errno is read here, so this must run before any other call that may change it.
    result.error = what + " " + path + ": " + std::strerror(errno);
    return result;
}

}  // namespace

FileContents readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A default FileContents: status Missing, no error.
        if (errno == ENOENT) return {};
        return unreadable("Cannot open", path);
    }
    FileContents result;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            // A read cut short by a signal is retried, not reported.
            if (errno == EINTR) continue;
            // Built before close, which could overwrite errno.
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

}  // namespace tinselor
