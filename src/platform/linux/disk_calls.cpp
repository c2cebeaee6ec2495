/*
 * Forwards each call straight to the system; the one shared instance from system() is made on
 * first use.
 */
#include "platform/linux/disk_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tinselor {

int DiskCalls::createUnique(std::string& pattern, int suffixLength) {
    // O_CLOEXEC keeps the temporary's descriptor from passing into programs the process executes.
    return ::mkostemps(pattern.data(), suffixLength, O_CLOEXEC);
}

ssize_t DiskCalls::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }

int DiskCalls::flush(int fd) { return ::fsync(fd); }

int DiskCalls::rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }

DiskCalls& DiskCalls::system() {
    static DiskCalls calls;
    return calls;
}

}  // namespace tinselor
