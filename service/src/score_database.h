#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "checkpointer.h"
#include "post_writer.h"
#include "read_pool.h"

namespace scores {

// The store as the service uses it: posts go through the one writer and its group commits,
// boards are read from a pool of connections, and an SQLite file has its log kept short on a
// thread of its own. Every call is safe from any thread.
class ScoreDatabase {
public:
    // nullptr, with `error` said (the location's password masked), when it cannot be opened.
    static std::unique_ptr<ScoreDatabase> open(const std::string& location, std::string& error);

    // Turns true once the post is committed, false when it could not be.
    std::future<bool> post(StoredPost post) { return writer_->add(std::move(post)); }
    // The same, told to `done` on the writer's thread (see PostWriter::add).
    void post(StoredPost post, std::function<void(bool)> done) { writer_->add(std::move(post), std::move(done)); }
    // nullopt when the database could not be read.
    std::optional<std::vector<BoardRow>> top(Board board, int limit, bool bestPerName);

    // Whether a board can be read now, for a health check.
    bool healthy();
    // The size of the SQLite write-ahead log file; nullopt for PostgreSQL, whose server keeps its own.
    std::optional<int64_t> walBytes() const;
    // Posts committed since the service started.
    int64_t postsCommitted() const { return writer_->committed(); }

private:
    ScoreDatabase() = default;

    std::unique_ptr<PostWriter> writer_;
    std::unique_ptr<Checkpointer> checkpointer_;
    std::unique_ptr<ReadPool> readers_;
};

}  // namespace scores
