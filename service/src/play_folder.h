#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scores {

// A file of the browser build, open and ready to be sent.
struct PlayFile {
    int fd = -1;
    uint64_t size = 0;
    std::string contentType;
    // Changes whenever the file does: its size and modification time.
    std::string etag;
    std::string lastModified;
};

// The folder served under /play. Only files inside it are reachable: a path is refused when
// it cannot be decoded, names "." or ".." or a hidden file, or leads (through a symbolic link
// or otherwise) anywhere outside the folder.
class PlayFolder {
public:
    // `folder` empty or missing: every file is missing.
    explicit PlayFolder(const std::string& folder);

    // `path` is the request's path after "/play", still percent-encoded ("/index.html", "/").
    // A folder's path gives its index.html. nullopt: nothing to serve. The caller closes the fd.
    std::optional<PlayFile> open(std::string_view path) const;

    static std::string contentTypeOf(std::string_view fileName);

private:
    std::string root_;
};

}  // namespace scores
