#pragma once
#include <string>

#include "platform/file_limits.h"
#include "platform/files.h"

namespace tinselor {

// A file held whole in memory, read in pieces as an open file is: the simulation's files, and the
// browser's, whose sound folder comes whole from the web server. It keeps the bytes it was opened
// with, as an open file on a disk does when the file is replaced.
class BytesReader : public FileReader {
public:
    BytesReader(std::string bytes, std::string path) : bytes_(std::move(bytes)), path_(std::move(path)) {}
    uint64_t size() const override { return bytes_.size(); }
    bool readAt(uint64_t offset, void* out, size_t count, std::string& error) override {
        if (offset > bytes_.size() || count > bytes_.size() - offset) {
            error = "Cannot read " + path_ + ": " + kPastItsEnd;
            return false;
        }
        bytes_.copy(static_cast<char*>(out), count, static_cast<size_t>(offset));
        return true;
    }

private:
    const std::string bytes_;
    const std::string path_;
};

}  // namespace tinselor
