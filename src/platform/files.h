#pragma once
#include <string>

namespace tinselor {

struct FileContents {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;   // the whole file, bytes as they are
    std::string error;  // why it could not be read
};

// The game's own small files: the score table, the cached boards, the score waiting to be
// posted, the secrets. Each is read whole and replaced whole.
class Files {
public:
    virtual ~Files() = default;

    // Missing is no error: most files do not exist until the game first keeps something.
    virtual FileContents read(const std::string& path) const = 0;
    // Replaces the file so that a crash or a full disk at any moment leaves either the old file
    // or the new one, never a mix, also when two programs replace it at once. Missing folders are
    // made. On failure the old file is untouched, nothing is left beside it, and `error` says why.
    virtual bool writeAtomically(const std::string& path, const std::string& contents, std::string& error) = 0;
    // True when nothing is left at `path`, also when nothing was there.
    virtual bool remove(const std::string& path) = 0;
    // A folder exists as well as a file.
    virtual bool exists(const std::string& path) const = 0;
};

}  // namespace tinselor
