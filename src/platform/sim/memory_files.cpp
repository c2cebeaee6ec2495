/*
 * Keeps files as a map from full path to contents, with a set of non-regular paths and an optional
 * read-only source shown under one folder. Each read or open tries, in order: a file held in
 * memory, then a reason the path cannot be a file (non-regular, a folder, or a file above it),
 * then the shown source, and otherwise reports nothing there. Writes are counted in writesTried_,
 * and that count drives the failures asked for with failWrite(). Writes and removals change only
 * memory, and a removal of a shown file only adds it to hidden_.
 */
#include "platform/sim/memory_files.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/bytes_reader.h"
#include "platform/file_limits.h"

namespace tinselor::sim {
namespace {

// Worded as the disk's own failures are, so a message a test checks reads the same on both.
std::string describe(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

}  // namespace

// The map is sorted, so the first key at or after "a/" starts with "a/" exactly when some file
// lies beneath "a".
bool MemoryFiles::isFolder(const std::string& path) const {
    const std::string prefix = path + "/";
    const auto next = files_.lower_bound(prefix);
    return next != files_.end() && next->first.compare(0, prefix.size(), prefix) == 0;
}

std::string MemoryFiles::fileAbove(const std::string& path) const {
    // Searching from index 1 skips a leading slash, so "/a/b" checks "/a" but never the empty
    // string. For "a/b/c" it checks "a", then "a/b", and never the path itself.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (files_.count(folder)) return folder;
    }
    return {};
}

// Non-regular comes first because such a path is also absent from files_ and would otherwise be
// reported as missing.
std::optional<std::string> MemoryFiles::notAFile(const std::string& path) const {
    if (nonRegular_.count(path)) return "Cannot read " + path + ": " + kNotARegularFile;
    if (isFolder(path)) return describe("Cannot read", path, EISDIR);
    if (!fileAbove(path).empty()) return describe("Cannot open", path, ENOTDIR);
    return std::nullopt;
}

std::optional<std::string> MemoryFiles::shownPath(const std::string& path) const {
    // rfind at 0 is a prefix test; with shownAt_ "/snd" and shownFrom_ "/src", "/snd/x.wav" maps
    // to "/src/x.wav". A path removed since is hidden and maps nowhere.
    if (!shown_ || path.rfind(shownAt_ + "/", 0) != 0 || hidden_.count(path)) return std::nullopt;
    return shownFrom_ + path.substr(shownAt_.size());
}

FileContents MemoryFiles::read(const std::string& path) const {
    // A file held in memory wins over anything the shown source has at the same path.
    if (const auto file = files_.find(path); file != files_.end()) {
        if (file->second.size() > kLargestGameFile)
            return FileContents::unreadable("Cannot read " + path + ": " + kLargerThanAnyGameFile);
        FileContents result;
        result.status = FileContents::Status::Read;
        result.text = file->second;
        return result;
    }
    if (const auto why = notAFile(path)) return FileContents::unreadable(*why);
    if (const auto below = shownPath(path)) return shown_->read(*below);
    // A default FileContents is what a path with nothing there reads as.
    return {};
}

OpenedFile MemoryFiles::open(const std::string& path, uint64_t largest) const {
    if (const auto file = files_.find(path); file != files_.end()) {
        if (file->second.size() > largest) return OpenedFile::unreadable("Cannot read " + path + ": " + largerThan(largest));
        return {FileContents::Status::Read, std::make_unique<BytesReader>(file->second, path), {}};
    }
    if (const auto why = notAFile(path)) return OpenedFile::unreadable(*why);
    if (const auto below = shownPath(path)) return shown_->open(*below, largest);
    return {};
}

bool MemoryFiles::writeAtomically(const std::string& path, const std::string& contents, std::string& error) {
    // The attempt is recorded before any failure check, so a failed write still advances the count
    // that failWrite() targets.
    writesTried_.push_back(path);
    // Keys are 1-based write counts; erase returns 1 only once, so each requested failure fires on
    // exactly that write.
    if (failingWrites_.erase(writesTried_.size())) {
        error = describe("Cannot write", path, EIO);
        return false;
    }
    if (full_) {
        error = describe("Cannot write", path, ENOSPC);
        return false;
    }
    if (!fileAbove(path).empty()) {
        error = describe("Cannot create a temporary file to replace", path, ENOTDIR);
        return false;
    }
    if (isFolder(path)) {
        error = describe("Cannot replace", path, EISDIR);
        return false;
    }
    // A successful write replaces a non-regular entry and unhides a shown file, as a real
    // replacement would.
    nonRegular_.erase(path);
    hidden_.erase(path);
    files_[path] = contents;
    return true;
}

bool MemoryFiles::remove(const std::string& path) {
    // Removing a folder fails, but removing a path that holds nothing succeeds.
    if (isFolder(path)) return false;
    files_.erase(path);
    nonRegular_.erase(path);
    if (shownPath(path)) hidden_.insert(path);
    return true;
}

bool MemoryFiles::exists(const std::string& path) const {
    if (files_.count(path) || nonRegular_.count(path) || isFolder(path)) return true;
    const auto below = shownPath(path);
    return below && shown_->exists(*below);
}

void MemoryFiles::putNonRegular(const std::string& path) {
    files_.erase(path);
    nonRegular_.insert(path);
}

std::vector<std::string> MemoryFiles::paths() const {
    std::set<std::string> all(nonRegular_);
    for (const auto& file : files_) all.insert(file.first);
    return {all.begin(), all.end()};
}

void MemoryFiles::showReadOnly(const std::string& folder, const Files& source, const std::string& sourceFolder) {
    shown_ = &source;
    shownAt_ = folder;
    shownFrom_ = sourceFolder;
}

// With 3 writes tried so far, nth 1 stores 4, which the next write's count matches.
void MemoryFiles::failWrite(int nth) { failingWrites_.insert(writesTried_.size() + static_cast<size_t>(nth)); }

}  // namespace tinselor::sim
