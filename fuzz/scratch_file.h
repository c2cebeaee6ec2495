#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/linux/disk_files.h"

namespace tinselor::fuzz {

// The readers under test take a path, as the game gives them one, so each input is written to a
// file first. The folder is in memory where the machine has one, and is the process's own, so
// fuzzing jobs run side by side; it is removed when the process ends normally.
class ScratchFolder {
public:
    ScratchFolder() {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        path_ = base / ("tinselor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline const ScratchFolder& scratch() {
    static const ScratchFolder folder;
    return folder;
}

// The files the readers under test are given: the disk, as the game's own are.
inline DiskFiles& disk() {
    static DiskFiles files;
    return files;
}

inline std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratch().file(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// A broken promise of the code under test: libFuzzer keeps the input that showed it.
inline void expect(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace tinselor::fuzz
