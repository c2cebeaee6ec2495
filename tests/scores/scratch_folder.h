#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/linux/disk_files.h"
#include "support/faulty_disk_calls.h"
#include "support/temp_dir.h"

namespace tinselor::test {

// A fresh folder on the disk for one test's score files, removed with everything in it afterwards,
// and the game's real files to read and write them through, with faults on demand.
class ScratchFolder {
public:
    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

    void write(const std::string& name, const std::string& contents) const {
        std::ofstream(path(name), std::ios::binary) << contents;
    }

    std::string read(const std::string& name) const {
        std::ifstream file(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    Files& files() const { return files_; }
    testing::FaultyDiskCalls& faults() { return faults_; }

private:
    testing::TempDir folder_;
    testing::FaultyDiskCalls faults_;
    mutable DiskFiles files_{faults_};
};

}  // namespace tinselor::test
