#pragma once
#include "platform/files.h"
#include "platform/linux/disk_calls.h"

namespace tinselor {

// The files on the disk. A replaced file goes first to a temporary file of a name of its own in
// the same folder (`path` + ".XXXXXX.tmp"), is flushed, and only then renamed over the old one.
class DiskFiles : public Files {
public:
    DiskFiles() : calls_(DiskCalls::system()) {}
    // Replaces files through `calls`, which tests use to make the disk fail.
    explicit DiskFiles(DiskCalls& calls) : calls_(calls) {}

    FileContents read(const std::string& path) const override;
    OpenedFile open(const std::string& path, uint64_t largest) const override;
    bool writeAtomically(const std::string& path, const std::string& contents, std::string& error) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) const override;

private:
    DiskCalls& calls_;
};

}  // namespace tinselor
