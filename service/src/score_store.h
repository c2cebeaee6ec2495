#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boards.h"

namespace scores {

struct StoredPost {
    Board board;
    std::string name;
    int32_t score;
    int64_t postedAtSeconds;
};

// One post as it is kept, for the host's maintenance.
struct PostRecord {
    int64_t id = 0;
    Board board = Board::Easy;
    std::string name;
    int32_t score = 0;
    int64_t postedAtSeconds = 0;
    bool operator==(const PostRecord&) const = default;
};

// One connection to the score database: an SQLite file (the default, nothing to set up), or a
// PostgreSQL database that several services on several machines share ("postgresql://...").
// Every commit is durable before it returns. Not for two threads at once: each thread that
// needs the store opens its own.
class ScoreStore {
public:
    // Creates the tables when missing; nullptr, with `error` said, when it cannot. `location`
    // is a PostgreSQL connection URL or else the path of an SQLite file.
    static std::unique_ptr<ScoreStore> open(const std::string& location, std::string& error);
    virtual ~ScoreStore() = default;

    // All or nothing, in one transaction: false, with nothing stored, when the commit failed.
    virtual bool addAll(const std::vector<StoredPost>& posts, std::string& error) = 0;

    // Best first; of equal scores the earlier post first. `bestPerName` keeps each player's best
    // (see playerKey). nullopt when the database could not be read: an empty board would be a
    // wrong answer.
    virtual std::optional<std::vector<BoardRow>> top(Board board, int limit, bool bestPerName) = 0;

    // Every post of a board in the order they were stored, for checks and maintenance.
    virtual std::vector<BoardRow> everyPost(Board board) = 0;

    // Every post of one player on either board, oldest first; nullopt when it could not be read.
    virtual std::optional<std::vector<PostRecord>> postsOf(const std::string& name, std::string& error) = 0;

    // Removes every post of one player, on both boards; how many went, nullopt on failure.
    virtual std::optional<int64_t> removePlayer(const std::string& name, std::string& error) = 0;

    // Removes one post; false when there was none with that id, nullopt on failure.
    virtual std::optional<bool> removePost(int64_t id, std::string& error) = 0;
};

}  // namespace scores
