#pragma once
#include <string>

namespace tinselor {

struct FileContents {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;   // the whole file, bytes as they are
    std::string error;  // why it could not be read
};

FileContents readWholeFile(const std::string& path);

}  // namespace tinselor
