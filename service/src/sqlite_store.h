#pragma once
#include "score_store.h"

#include <functional>

struct sqlite3;

namespace scores {

// The store in one SQLite file, in WAL mode so that readers never wait for the writer, with
// every commit synced to disk before it returns.
class SqliteStore : public ScoreStore {
public:
    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& error);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool addAll(const std::vector<StoredPost>& posts, std::string& error) override;
    std::optional<std::vector<BoardRow>> top(Board board, int limit, bool bestPerName) override;
    std::vector<BoardRow> everyPost(Board board) override;
    std::optional<std::vector<PostRecord>> postsOf(const std::string& name, std::string& error) override;
    std::optional<int64_t> removePlayer(const std::string& name, std::string& error) override;
    std::optional<bool> removePost(int64_t id, std::string& error) override;

    // Copies what the log holds into the database file and says whether it got through. A
    // passive one waits for nobody and leaves the log file as large as it grew; a truncating
    // one waits for the readers and the writer, then empties the log file.
    enum class Checkpoint { Passive, Truncate };
    bool checkpoint(Checkpoint kind);
    // The size of the write-ahead log file, 0 when there is none; from any thread.
    int64_t walBytes() const;
    // The writer's own connection leaves checkpoints to another one (see Checkpointer), so that
    // no post waits for the database file's sync.
    void leaveCheckpointsToAnother();

    // A consistent copy of the database as it is now, written beside `out` and renamed onto it,
    // while others go on writing.
    bool backupTo(const std::string& out, std::string& error);

private:
    explicit SqliteStore(sqlite3* db);
    struct Statements;
    bool inTransaction(const std::function<bool()>& work, std::string& error);

    sqlite3* db_;
    // Kept apart from the connection, so that any thread may ask for the log's size.
    std::string walPath_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace scores
