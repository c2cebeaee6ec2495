#pragma once
#include <sys/types.h>

#include <string>

namespace tinselor {

// The system calls that replace a file, gathered so that tests can make the real ones fail
// part-way (a disk that fills in the middle of a write, a flush or a rename refused) and run the
// same cases on the disk as on the simulated files. The base class is the system itself.
class DiskCalls {
public:
    virtual ~DiskCalls() = default;
    // Creates and opens a file of a name no other file has: the six X's before the last
    // `suffixLength` characters of `pattern` are replaced by the name chosen. As mkstemps.
    virtual int createUnique(std::string& pattern, int suffixLength);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int flush(int fd);
    virtual int rename(const std::string& from, const std::string& to);

    // The real calls, with nothing in between.
    static DiskCalls& system();
};

}  // namespace tinselor
