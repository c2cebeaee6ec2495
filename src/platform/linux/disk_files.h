#pragma once
#include "platform/files.h"

namespace tinselor {

// The files on the disk. A replaced file goes first to `path` + ".tmp" in the same folder, is
// flushed, and only then renamed over the old one.
class DiskFiles : public Files {
public:
    FileContents read(const std::string& path) const override;
    bool writeAtomically(const std::string& path, const std::string& contents, std::string& error) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) const override;
};

}  // namespace tinselor
