/*
 * A thread runs checkpoints every 250 ms until the destructor sets stopping_ and wakes it. It is
 * started last in the constructor, after store_ and the limit are set.
 */
#include "checkpointer.h"

#include <chrono>

namespace scores {

Checkpointer::Checkpointer(std::unique_ptr<SqliteStore> store, int64_t walLimitBytes)
    : store_(std::move(store)), walLimitBytes_(walLimitBytes), thread_([this] { run(); }) {}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Checkpointer::run() {
    std::unique_lock<std::mutex> hold(lock_);
    while (!wake_.wait_for(hold, std::chrono::milliseconds(250), [this] { return stopping_; })) {
        // The lock is let go while checkpointing, so the destructor can set stopping_ meanwhile;
        // the next wait then returns at once.
        hold.unlock();
        const bool tooLong = store_->walBytes() > walLimitBytes_;
        store_->checkpoint(tooLong ? SqliteStore::Checkpoint::Truncate : SqliteStore::Checkpoint::Passive);
        hold.lock();
    }
}

}  // namespace scores
