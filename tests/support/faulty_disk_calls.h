#pragma once
#include <optional>
#include <string>

#include "platform/linux/disk_calls.h"

namespace tinselor::testing {

// The real disk with switches that make its calls fail, as LevelDB's SpecialEnv wraps its Env:
// every call that is not made to fail is the system's own, so what a failed save leaves behind
// is what a real disk would leave.
class FaultyDiskCalls : public DiskCalls {
public:
    // Where a replacement can break: creating its temporary file, writing it, flushing it, or
    // renaming it over the old file.
    enum class Stage { Create, Write, Flush, Replace };

    // The next replacement fails at `stage`, once. A failing write first puts half of its bytes
    // on the disk, as a disk that fills during the write does.
    void failNext(Stage stage) { failing_ = stage; }
    // While full, every write fails for want of space; creating and renaming still work, as they
    // do on a real full disk.
    void setFull(bool full) { room_ = full ? std::optional<size_t>(0) : std::nullopt; }

    int createUnique(std::string& pattern, int suffixLength) override;
    ssize_t write(int fd, const void* data, size_t size) override;
    int flush(int fd) override;
    int rename(const std::string& from, const std::string& to) override;

private:
    // True, once, when `stage` is the one set to fail.
    bool failsNow(Stage stage);

    std::optional<Stage> failing_;
    // Bytes that can still be written, when the disk is short of room.
    std::optional<size_t> room_;
    // The room was made for one failing write and goes when that write has failed.
    bool roomForOneWrite_ = false;
};

}  // namespace tinselor::testing
