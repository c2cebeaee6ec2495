#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "sqlite_store.h"

namespace scores {

// Moves committed posts from the write-ahead log into the database file on a thread of its
// own, a few times a second. Done by the writer, as SQLite does by default, each such copy and
// its sync would hold up every post waiting behind it.
//
// These copies wait for nobody, so under steady reading they may never catch up with the log,
// which then grows without end (hundreds of megabytes in an hour of load). Once the log file
// passes `walLimitBytes`, a truncating checkpoint waits its turn, copies all of it and empties
// the file: posts wait for that one copy, and the log stays about that size.
class Checkpointer {
public:
    static constexpr int64_t kWalLimitBytes = 32 << 20;

    explicit Checkpointer(std::unique_ptr<SqliteStore> store, int64_t walLimitBytes = kWalLimitBytes);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // The size of the log file now; from any thread.
    int64_t walBytes() const { return store_->walBytes(); }

private:
    void run();

    const std::unique_ptr<SqliteStore> store_;
    const int64_t walLimitBytes_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace scores
