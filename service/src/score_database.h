#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board_cache.h"
#include "board_change_listener.h"
#include "checkpointer.h"
#include "post_writer.h"
#include "read_pool.h"

namespace scores {

// The store as the service uses it: posts go through the one writer and its group commits,
// boards are read from a pool of connections (and, from a database server, kept between
// changes), and an SQLite file has its log kept short on a thread of its own. Every call is safe from any thread.
class ScoreDatabase {
public:
    // nullptr, with `error` said (the location's password masked), when it cannot be opened.
    static std::unique_ptr<ScoreDatabase> open(const std::string& location, std::string& error);

    // `done` is told on the writer's thread whether the post was committed (see PostWriter::add).
    void post(StoredPost post, std::function<void(bool)> done);
    // nullopt when the database could not be read. On PostgreSQL a board is kept in memory
    // until anything on the boards changes (see BoardCache): a post through this service is on
    // it before its poster hears "1", anyone else's change as soon as the server tells of it.
    std::optional<std::vector<BoardRow>> top(Board board, int limit, bool bestPerName);

    // Whether a board can be read now, for a health check.
    bool healthy();
    // The size of the SQLite write-ahead log file; nullopt for PostgreSQL, whose server keeps its own.
    std::optional<int64_t> walBytes() const;
    // Posts committed since the service started.
    int64_t postsCommitted() const { return writer_->committed(); }

private:
    ScoreDatabase() = default;
    std::optional<std::vector<BoardRow>> readBoard(Board board, int limit, bool bestPerName);

    // Made first and gone last: the writer and the listener tell it of changes.
    std::unique_ptr<BoardCache> cache_;
    std::unique_ptr<PostWriter> writer_;
    std::unique_ptr<Checkpointer> checkpointer_;
    std::unique_ptr<ReadPool> readers_;
    std::unique_ptr<BoardChangeListener> listener_;
};

}  // namespace scores
