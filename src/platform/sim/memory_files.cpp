#include "platform/sim/memory_files.h"

#include <cerrno>
#include <cstring>

#include "platform/file_limits.h"

namespace tinselor::sim {
namespace {

// Worded as the disk's own failures are, so a message a test checks reads the same on both.
std::string describe(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

FileContents unreadable(const std::string& error) {
    FileContents result;
    result.status = FileContents::Status::Unreadable;
    result.error = error;
    return result;
}

FileContents unreadable(const std::string& what, const std::string& path, int error) {
    return unreadable(describe(what, path, error));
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
    if (nonRegular_.count(path)) return unreadable("Cannot read " + path + ": " + kNotARegularFile);
    if (const auto file = files_.find(path); file != files_.end()) {
        if (file->second.size() > kLargestGameFile)
            return unreadable("Cannot read " + path + ": " + kLargerThanAnyGameFile);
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
    nonRegular_.erase(path);
    files_[path] = contents;
    return true;
}

bool MemoryFiles::remove(const std::string& path) {
    if (isFolder(path)) return false;
    files_.erase(path);
    nonRegular_.erase(path);
    return true;
}

bool MemoryFiles::exists(const std::string& path) const {
    return files_.count(path) || nonRegular_.count(path) || isFolder(path);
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

void MemoryFiles::failWrite(int nth) { failingWrites_.insert(writesTried_.size() + static_cast<size_t>(nth)); }

}  // namespace tinselor::sim
