/*
 * Each override asks failsNow whether its stage is the armed one; the first matching call clears
 * the switch and fails with a chosen errno, while every other call goes through to DiskCalls.
 * Writes also obey room_, which setFull or an armed Write sets, capping how many bytes reach the
 * disk.
 */
#include "support/faulty_disk_calls.h"

#include <algorithm>
#include <cerrno>

namespace tinselor::testing {

bool FaultyDiskCalls::failsNow(Stage stage) {
    if (failing_ != stage) return false;
    failing_.reset();
    return true;
}

int FaultyDiskCalls::createUnique(std::string& pattern, int suffixLength) {
    if (failsNow(Stage::Create)) {
        errno = EROFS;
        return -1;
    }
    return DiskCalls::createUnique(pattern, suffixLength);
}

// An armed Write sets room_ to half this write, so a 100-byte write puts 50 bytes and returns 50;
// the next write finds room 0 and fails with ENOSPC, and because roomForOneWrite_ is set it lifts
// the limit. A disk filled by setFull keeps room 0 and stays full.
ssize_t FaultyDiskCalls::write(int fd, const void* data, size_t size) {
    if (failsNow(Stage::Write)) {
        room_ = size / 2;
        roomForOneWrite_ = true;
    }
    if (!room_) return DiskCalls::write(fd, data, size);
    if (*room_ == 0) {
        if (roomForOneWrite_) room_.reset();
        roomForOneWrite_ = false;
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = DiskCalls::write(fd, data, std::min(size, *room_));
    if (written > 0) *room_ -= static_cast<size_t>(written);
    return written;
}

int FaultyDiskCalls::flush(int fd) {
    if (failsNow(Stage::Flush)) {
        errno = EIO;
        return -1;
    }
    return DiskCalls::flush(fd);
}

int FaultyDiskCalls::rename(const std::string& from, const std::string& to) {
    if (failsNow(Stage::Replace)) {
        errno = EIO;
        return -1;
    }
    return DiskCalls::rename(from, to);
}

}  // namespace tinselor::testing
