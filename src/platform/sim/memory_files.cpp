#include "platform/sim/memory_files.h"

#include <cerrno>
#include <cstring>

namespace tinselor::sim {
namespace {

// Worded as the disk's own failures are, so a message a test checks reads the same on both.
std::string describe(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

FileContents unreadable(const std::string& what, const std::string& path, int error) {
    FileContents result;
    result.status = FileContents::Status::Unreadable;
    result.error = describe(what, path, error);
    return result;
}

}  // namespace

bool MemoryFiles::isFolder(const std::string& path) const {
    const std::string prefix = path + "/";
    const auto next = files_.lower_bound(prefix);
    return next != files_.end() && next->first.compare(0, prefix.size(), prefix) == 0;
}

std::string MemoryFiles::fileAbove(const std::string& path) const {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (files_.count(folder)) return folder;
    }
    return {};
}

FileContents MemoryFiles::read(const std::string& path) const {
    if (const auto file = files_.find(path); file != files_.end()) {
        FileContents result;
        result.status = FileContents::Status::Read;
        result.text = file->second;
        return result;
    }
    if (isFolder(path)) return unreadable("Cannot read", path, EISDIR);
    if (!fileAbove(path).empty()) return unreadable("Cannot open", path, ENOTDIR);
    return {};
}

bool MemoryFiles::writeAtomically(const std::string& path, const std::string& contents, std::string& error) {
    writesTried_.push_back(path);
    const std::string temporary = path + ".tmp";
    if (failingWrites_.erase(writesTried_.size())) {
        error = describe("Cannot write", temporary, EIO);
        return false;
    }
    if (full_) {
        error = describe("Cannot write", temporary, ENOSPC);
        return false;
    }
    if (!fileAbove(path).empty()) {
        error = describe("Cannot create", temporary, ENOTDIR);
        return false;
    }
    if (isFolder(path)) {
        error = describe("Cannot replace", path, EISDIR);
        return false;
    }
    files_[path] = contents;
    return true;
}

bool MemoryFiles::remove(const std::string& path) {
    if (isFolder(path)) return false;
    files_.erase(path);
    return true;
}

bool MemoryFiles::exists(const std::string& path) const { return files_.count(path) || isFolder(path); }

void MemoryFiles::failWrite(int nth) { failingWrites_.insert(writesTried_.size() + static_cast<size_t>(nth)); }

}  // namespace tinselor::sim
