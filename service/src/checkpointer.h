#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "score_store.h"

namespace scores {

// Moves committed posts from the write-ahead log into the database file on a thread of its
// own, a few times a second. Done by the writer, as SQLite does by default, each such copy and
// its sync would hold up every post waiting behind it.
class Checkpointer {
public:
    explicit Checkpointer(std::unique_ptr<ScoreStore> store);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

private:
    void run();

    std::unique_ptr<ScoreStore> store_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace scores
