#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boards.h"

struct sqlite3;
struct sqlite3_stmt;

namespace scores {

struct StoredPost {
    Board board;
    std::string name;
    int32_t score;
    int64_t postedAtSeconds;
};

// One connection to the score database: one file, in WAL mode so that readers never wait for
// the writer, with every commit synced to disk before it returns. Not for two threads at once:
// each thread that needs the store opens its own.
class ScoreStore {
public:
    // Creates the file and its tables when missing; nullptr, with `error` said, when it cannot.
    static std::unique_ptr<ScoreStore> open(const std::string& path, std::string& error);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // All or nothing, in one transaction: false, with nothing stored, when the commit failed.
    bool addAll(const std::vector<StoredPost>& posts, std::string& error);

    // Best first; of equal scores the earlier post first. `bestPerName` keeps each name's best.
    // nullopt when the database could not be read: an empty board would be a wrong answer.
    std::optional<std::vector<BoardRow>> top(Board board, int limit, bool bestPerName);

    // Copies what the log holds into the database file, without waiting for readers or the
    // writer, and says whether it got through. The writer's own connection leaves this to
    // another one (see Checkpointer), so that no post waits for the database file's sync.
    bool checkpoint();
    void leaveCheckpointsToAnother();

    // How big the write-ahead log is now; nullopt when it cannot be told.
    std::optional<int64_t> walBytes() const;

    // Every post of a board in the order they were stored, for checks and maintenance.
    std::vector<BoardRow> everyPost(Board board);

private:
    explicit ScoreStore(sqlite3* db);
    struct Statements;

    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace scores
