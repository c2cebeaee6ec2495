/*
 * Serves the files of one folder. The constructor resolves the folder once to its real path. open
 * decodes a request path, refuses any segment starting with '.', and resolves the joined path
 * again, keeping it only if it still lies under that root and names a regular file. The file comes
 * back open, with its size, a type chosen by extension, an ETag and an HTTP date.
 */
#include "play_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "query_string.h"

namespace scores {
namespace {

struct TypeOfExtension {
    std::string_view extension;
    const char* type;
};

// The browser build's files. A WebAssembly module must be application/wasm for the browser to
// compile it as it streams in.
constexpr TypeOfExtension kTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".css", "text/css; charset=utf-8"},
    {".wav", "audio/wav"},
    {".mp3", "audio/mpeg"},
    {".ogg", "audio/ogg"},
    {".opus", "audio/ogg"},
    {".data", "application/octet-stream"},
    {".txt", "text/plain; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
};

std::optional<std::string> realPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return std::nullopt;
    return std::string(resolved);
}

// "." and ".." would climb; hidden files (".git", ".htpasswd") are never meant for browsers.
bool everySegmentPlain(std::string_view path) {
    size_t start = 0;
    // The loop runs to size inclusive, so "/a/" yields the segments "", "a" and "". Empty segments
    // pass, which lets the leading slash and "//" through.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (!segment.empty() && segment.front() == '.') return false;
        start = end + 1;
    }
    return true;
}

std::string httpDate(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

}  // namespace

PlayFolder::PlayFolder(const std::string& folder) {
    if (folder.empty()) return;
    // A folder that cannot be resolved leaves root_ empty, and open then serves nothing.
    root_ = realPath(folder).value_or("");
}

std::string PlayFolder::contentTypeOf(std::string_view fileName) {
    for (const TypeOfExtension& known : kTypes) {
        // The name must be longer than the extension, so a bare ".css" gets the default type.
        if (fileName.size() > known.extension.size() && fileName.ends_with(known.extension)) return known.type;
    }
    return "application/octet-stream";
}

std::optional<PlayFile> PlayFolder::open(std::string_view path) const {
    if (root_.empty() || path.empty() || path.front() != '/') return std::nullopt;
    auto decoded = percentDecoded(path, Plus::IsPlus);
    if (!decoded || decoded->find('\0') != std::string::npos || !everySegmentPlain(*decoded)) return std::nullopt;
    // For example, "/" becomes "/index.html".
    if (decoded->back() == '/') *decoded += "index.html";
    // The real path settles every symbolic link, so a link leading out of the folder is seen
    // for what it is.
    const auto real = realPath(root_ + *decoded);
    // Comparing against root_ plus '/' refuses a sibling such as "/srv/play2" when the root is
    // "/srv/play", and refuses the root itself.
    if (!real || real->compare(0, root_.size() + 1, root_ + "/") != 0) return std::nullopt;
    const int fd = ::open(real->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    // Directories and devices are refused here. The fd is closed because only a returned fd
    // becomes the caller's to close.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    char etag[64];
    // Size 4096 and mtime 2 s 5 ns give "1000-77359405".
    std::snprintf(etag, sizeof etag, "\"%llx-%llx\"", static_cast<unsigned long long>(status.st_size),
                  static_cast<unsigned long long>(status.st_mtim.tv_sec) * 1'000'000'000ULL +
                      static_cast<unsigned long long>(status.st_mtim.tv_nsec));
    return PlayFile{fd, static_cast<uint64_t>(status.st_size), contentTypeOf(*real), etag,
                    httpDate(status.st_mtim.tv_sec)};
}

}  // namespace scores
