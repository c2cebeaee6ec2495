#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace tinselor::sim {

// Files kept in memory, with the failures of a real disk on demand. Folders are implied by the
// files beneath them, so a path with a file under it is a folder, and a file in the middle of a
// path stops anything being read or written below it, as on a disk.
class MemoryFiles : public Files {
public:
    FileContents read(const std::string& path) const override;
    OpenedFile open(const std::string& path, uint64_t largest) const override;
    bool writeAtomically(const std::string& path, const std::string& contents, std::string& error) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) const override;

    // The `nth` write from now (1: the next one) fails as a disk that cannot write does.
    void failWrite(int nth);
    // While full, every write fails for want of space.
    void setFull(bool full) { full_ = full; }
    // Every write tried, failed or not, in order.
    const std::vector<std::string>& writesTried() const { return writesTried_; }
    // Puts at `path` what is not a regular file: a FIFO, or a link to a device such as /dev/zero.
    // It is there but cannot be read, until a write replaces it or it is removed.
    void putNonRegular(const std::string& path);
    // Every path that holds something in memory, in order.
    std::vector<std::string> paths() const;
    // Shows the files `source` holds under `sourceFolder` at `folder`, read only, where memory holds
    // nothing: a sound folder many tests share without copying it. A save there stays in memory
    // and a removal only hides the source's file, so the source is never changed.
    void showReadOnly(const std::string& folder, const Files& source, const std::string& sourceFolder);

private:
    bool isFolder(const std::string& path) const;
    // The file standing where a folder of `path` should be, or an empty string.
    std::string fileAbove(const std::string& path) const;
    // Why what memory has at `path`, not being a file, cannot be read; nothing when it has nothing.
    std::optional<std::string> notAFile(const std::string& path) const;
    // Where `path` is in the source shown read only, when it is shown and not hidden.
    std::optional<std::string> shownPath(const std::string& path) const;

    std::map<std::string, std::string> files_;
    std::set<std::string> nonRegular_;
    std::vector<std::string> writesTried_;
    std::set<size_t> failingWrites_;
    bool full_ = false;
    const Files* shown_ = nullptr;
    std::string shownAt_;
    std::string shownFrom_;
    std::set<std::string> hidden_;
};

}  // namespace tinselor::sim
