/*
 * Replaces one file from a background thread. save() only puts the newest contents in the one slot
 * waiting_ and wakes run(), which writes outside the lock. flush() and the destructor wait on the
 * same mutex and condition.
 */
#include "platform/linux/coalescing_file_writer.h"

#include <cstdio>
#include <utility>

namespace tinselor {

CoalescingFileWriter::CoalescingFileWriter(std::string path, DiskCalls& calls) : path_(std::move(path)), disk_(calls) {}

CoalescingFileWriter::~CoalescingFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CoalescingFileWriter::save(std::string contents) {
    {
        std::lock_guard lock(mutex_);
        // Overwrites any contents not yet taken, so ten saves during one write leave only the
        // tenth, and two writes in all.
        waiting_ = std::move(contents);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void CoalescingFileWriter::flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !saving_; });
}

bool CoalescingFileWriter::takeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failureUntold_, false);
}

void CoalescingFileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        // Stopping still saves what waits: that is the flush at the end of the game.
        if (!waiting_) return;
        const std::string contents = std::move(*waiting_);
        waiting_.reset();
        saving_ = true;
        // Unlocked for the write, so save() never blocks on the disk.
        lock.unlock();
        std::string error;
        const bool saved = disk_.writeAtomically(path_, contents, error);
        if (!saved) std::fprintf(stderr, "tinselor: %s not saved: %s\n", path_.c_str(), error.c_str());
        lock.lock();
        // A later successful write clears a failure nobody asked about.
        failureUntold_ = !saved;
        saving_ = false;
        changed_.notify_all();
    }
}

}  // namespace tinselor
