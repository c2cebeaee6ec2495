#pragma once
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/linux/disk_files.h"

namespace tinselor {

// Replaces one file, atomically, from a thread of its own, so that the thread handing it the
// contents never waits for the disk: a flushed save can take a tenth of a second, and on a busy
// machine a whole one. Contents handed over while a save is under way wait for it, and only the
// newest of them is saved next: ten quick steps of a volume cost at most two saves.
class CoalescingFileWriter {
public:
    CoalescingFileWriter(std::string path, DiskCalls& calls);
    // Saves what is still waiting: the game's last change is on the disk once it has ended.
    ~CoalescingFileWriter();
    CoalescingFileWriter(const CoalescingFileWriter&) = delete;
    CoalescingFileWriter& operator=(const CoalescingFileWriter&) = delete;

    // Never waits for the disk.
    void save(std::string contents);
    // Returns once everything handed over so far is on the disk, or has failed to get there.
    void flush();
    // True once after a save failed with no later save kept since; asking clears it.
    bool takeFailure();

private:
    void run();

    std::string path_;
    DiskFiles disk_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> waiting_;
    bool saving_ = false;
    bool stopping_ = false;
    bool failureUntold_ = false;
    std::thread thread_;  // started by the first save
};

}  // namespace tinselor
