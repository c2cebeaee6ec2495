/*
 * The SQLite side of ScoreStore: it opens a file in WAL mode with full sync, brings its schema to
 * the current version, and prepares every statement once for reuse. Writes go through
 * inTransaction, which begins an immediate transaction, runs the work, then commits or rolls back.
 * Beside the scores table, a best table is kept up to date on each insert and reworked for one
 * player when a post is removed, so a board with one line per player reads straight from it. The
 * store also checkpoints the write-ahead log, reports its size, and writes a backup copy with
 * VACUUM INTO. Each store holds one connection opened without SQLite's own mutex.
 */
#include "sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "player_names.h"
#include "store_sql.h"

namespace scores {
namespace {

// Finalizes the statement when the owning unique_ptr lets it go, so every prepared statement is
// released before the connection closes.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// What each version of the file holds: 0 is a file from before each post knew its player, or a
// new one; 1 keeps a player key beside every name.
constexpr int kSchemaVersion = 1;

// Used only on a file at version 0 that already has a scores table. It fills the new player column
// through the player_key function registered at open, and drops the best table.
constexpr const char* kTakePlayers = R"SQL(
ALTER TABLE scores ADD COLUMN player TEXT NOT NULL DEFAULT '';
UPDATE scores SET player = player_key(name);
DROP TABLE IF EXISTS best;
)SQL";

// For each board and player, this keeps the post with the highest score; among equal scores the
// lowest id wins. Posts with ids 3 and 7 that both score 50 put id 3 in best. It needs the player
// column that kTakePlayers adds.
constexpr const char* kFillBest = R"SQL(
INSERT INTO best (board, player, name, score, post_id)
SELECT board, player, name, score, id FROM scores AS s
WHERE id = (SELECT id FROM scores AS t WHERE t.board = s.board AND t.player = s.player
            ORDER BY score DESC, id LIMIT 1);
)SQL";

constexpr const char* kInsertPost =
    "INSERT INTO scores (board, name, score, posted_at, player) VALUES ($1, $2, $3, $4, $5)";

// Each player's best score is kept as posts arrive, so that a board with one line per player is
// read from an index like any other instead of grouping every post ever made. A player who
// equals their best again keeps the place they had first.
constexpr const char* kKeepBest =
    "INSERT INTO best (board, player, name, score, post_id) VALUES ($1, $2, $3, $4, $5) "
    "ON CONFLICT (board, player) DO UPDATE SET name = excluded.name, score = excluded.score, "
    "post_id = excluded.post_id WHERE excluded.score > best.score";

std::string lastError(sqlite3* db) { return sqlite3_errmsg(db); }

// player_key(name) in SQL, for the upgrade of an older file.
void playerKeyInSql(sqlite3_context* context, int, sqlite3_value** arguments) {
    // A NULL argument is treated as an empty name. SQLITE_TRANSIENT makes SQLite copy the key
    // before the local string is destroyed.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const std::string key = playerKey(text ? text : "");
    sqlite3_result_text(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Runs one or more statements separated by semicolons; on failure it leaves SQLite's message in
// error.
bool exec(sqlite3* db, const std::string& sql, std::string& error) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = lastError(db);
    return false;
}

// Returns the first column of the first row, or nullopt if preparing fails or no row comes back.
// The statement is finalized on return.
std::optional<int64_t> singleNumber(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
    Statement statement(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(raw, 0);
}

// Brings the tables to the current version, in one transaction that holds the write lock, so
// that the service's several connections opening at once do it only once. A file already at
// this version is only read: a connection opened beside a busy writer must not queue for its lock.
bool prepareTables(sqlite3* db, std::string& error) {
    if (!exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", error)) return false;
    // A file already at the current version returns here without taking the write lock.
    if (singleNumber(db, "PRAGMA user_version") == kSchemaVersion) return true;
    // The version is read a second time under the lock, because another connection may have
    // upgraded the file while this one waited.
    if (!exec(db, "BEGIN IMMEDIATE", error)) return false;
    const auto version = singleNumber(db, "PRAGMA user_version");
    const auto older = singleNumber(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'scores'");
    // Both reads must have succeeded; a file already at or past the current version has nothing to
    // do and simply commits.
    bool done = version && older;
    if (done && *version < kSchemaVersion) {
        const bool upgrade = *older > 0;
        // The order matters: the player column comes first, then the tables are created, then the
        // best rows are filled from scores, and the version is written last. Each step runs only
        // if the one before it succeeded.
        done = (!upgrade || exec(db, kTakePlayers, error)) && exec(db, sql::tables("INTEGER PRIMARY KEY"), error) &&
               (!upgrade || exec(db, kFillBest, error)) &&
               exec(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion), error);
    }
    // A failed read through singleNumber sets no message, so SQLite's last error is used instead.
    if (!done && error.empty()) error = lastError(db);
    if (done && exec(db, "COMMIT", error)) return true;
    // The rollback's own result is ignored; the error already holds the first failure.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// One step and then a reset, so the cached statement can be run again; its bindings stay in place.
// Only SQLITE_DONE counts as success, so a statement that yields a row is treated as failed.
bool stepToEnd(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    return result == SQLITE_DONE;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

// Column 0 is read as the name and column 1 as the score. The statement is reset even after an
// error, and nullopt tells a failed read apart from an empty board.
std::optional<std::vector<BoardRow>> rowsOf(sqlite3_stmt* statement) {
    std::vector<BoardRow> rows;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        rows.push_back({columnText(statement, 0), sqlite3_column_int(statement, 1)});
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) return std::nullopt;
    return rows;
}

}  // namespace

// Prepared once per connection and reused on every call. The aggregate initializer in open() must
// list them in this member order.
struct SqliteStore::Statements {
    Statement begin, commit, rollback, insert, keepBest, topAll, topBest, everyPost, postsOf, removePlayerPosts,
        removePlayerBest, postOwner, removePost, forgetBest, findBestAgain;
};

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves the connection without SQLite's own locking, which matches the rule of one
    // thread per store.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? lastError(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    // Another connection may hold the write lock for a moment: the service's writer, a
    // checkpoint, or a host's maintenance command.
    sqlite3_busy_timeout(db, 5000);
    // Registered before prepareTables, because upgrading an older file calls player_key from SQL.
    sqlite3_create_function(db, "player_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, playerKeyInSql, nullptr,
                            nullptr);
    // On failure the store, which already owns db, is destroyed on return and its destructor
    // closes the connection.
    if (!prepareTables(db, error)) return nullptr;
    // Keeps only the first error message, and returns a null Statement when preparing fails.
    // Success is judged afterwards by error staying empty, so error must be empty on entry.
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            if (error.empty()) error = lastError(db);
        }
        return Statement(statement);
    };
    store->statements_.reset(new Statements{
        prepare("BEGIN IMMEDIATE"),
        prepare("COMMIT"),
        prepare("ROLLBACK"),
        prepare(kInsertPost),
        prepare(kKeepBest),
        prepare(sql::kTopAll),
        prepare(sql::kTopBest),
        prepare(sql::kEveryPost),
        prepare(sql::kPostsOf),
        prepare(sql::kRemovePlayerPosts),
        prepare(sql::kRemovePlayerBest),
        prepare(sql::kPostOwner),
        prepare(sql::kRemovePost),
        prepare(sql::kForgetBest),
        prepare(sql::kFindBestAgain),
    });
    if (!error.empty()) return nullptr;
    return store;
}

// SQLite names the write-ahead log after the main file with "-wal" added, for example
// scores.db-wal.
SqliteStore::SqliteStore(sqlite3* db) : db_(db), walPath_(std::string(sqlite3_db_filename(db, "main")) + "-wal") {}

SqliteStore::~SqliteStore() {
    // Statements are finalized before sqlite3_close, which would refuse to close while any of them
    // were still open.
    statements_.reset();
    sqlite3_close(db_);
}

// BEGIN IMMEDIATE takes the write lock at the start, so waiting happens under the busy timeout
// before any work is done. Each caller's work then runs inside a transaction of its own.
bool SqliteStore::inTransaction(const std::function<bool()>& work, std::string& error) {
    Statements& s = *statements_;
    if (stepToEnd(s.begin.get()) && work() && stepToEnd(s.commit.get())) return true;
    error = lastError(db_);
    // Rolls back only while a transaction is still open; if BEGIN itself failed there is nothing
    // to undo.
    if (!sqlite3_get_autocommit(db_)) stepToEnd(s.rollback.get());
    return false;
}

// Every post is inserted and its player's best row updated inside the one transaction. If any step
// fails, the loop stops and the whole batch is rolled back.
bool SqliteStore::addAll(const std::vector<StoredPost>& posts, std::string& error) {
    Statements& s = *statements_;
    return inTransaction(
        [&] {
            for (const StoredPost& post : posts) {
                const std::string player = playerKey(post.name);
                bindText(s.insert.get(), 1, boardId(post.board));
                bindText(s.insert.get(), 2, post.name);
                sqlite3_bind_int(s.insert.get(), 3, post.score);
                sqlite3_bind_int64(s.insert.get(), 4, post.postedAtSeconds);
                bindText(s.insert.get(), 5, player);
                if (!stepToEnd(s.insert.get())) return false;
                bindText(s.keepBest.get(), 1, boardId(post.board));
                bindText(s.keepBest.get(), 2, player);
                bindText(s.keepBest.get(), 3, post.name);
                sqlite3_bind_int(s.keepBest.get(), 4, post.score);
                // The id of the scores row just inserted on this connection, so the best row
                // points at this exact post.
                sqlite3_bind_int64(s.keepBest.get(), 5, sqlite3_last_insert_rowid(db_));
                if (!stepToEnd(s.keepBest.get())) return false;
            }
            return true;
        },
        error);
}

std::optional<std::vector<BoardRow>> SqliteStore::top(Board board, int limit, bool bestPerName) {
    sqlite3_stmt* statement = bestPerName ? statements_->topBest.get() : statements_->topAll.get();
    bindText(statement, 1, boardId(board));
    sqlite3_bind_int(statement, 2, limit);
    return rowsOf(statement);
}

std::vector<BoardRow> SqliteStore::everyPost(Board board) {
    sqlite3_stmt* statement = statements_->everyPost.get();
    bindText(statement, 1, boardId(board));
    // Unlike top(), a failed read comes back as an empty list.
    return rowsOf(statement).value_or(std::vector<BoardRow>{});
}

std::optional<std::vector<PostRecord>> SqliteStore::postsOf(const std::string& name, std::string& error) {
    sqlite3_stmt* statement = statements_->postsOf.get();
    // The lookup goes by playerKey, so names with the same key share their posts.
    bindText(statement, 1, playerKey(name));
    std::vector<PostRecord> posts;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        // Columns are id, board, name, score and posted_at, in that order. A board id that
        // boardNamed does not know is read as Easy.
        posts.push_back({sqlite3_column_int64(statement, 0), boardNamed(columnText(statement, 1)).value_or(Board::Easy),
                         columnText(statement, 2), sqlite3_column_int(statement, 3),
                         sqlite3_column_int64(statement, 4)});
    }
    sqlite3_reset(statement);
    if (result == SQLITE_DONE) return posts;
    error = lastError(db_);
    return std::nullopt;
}

std::optional<int64_t> SqliteStore::removePlayer(const std::string& name, std::string& error) {
    Statements& s = *statements_;
    const std::string player = playerKey(name);
    int64_t removed = 0;
    const bool done = inTransaction(
        [&] {
            bindText(s.removePlayerPosts.get(), 1, player);
            if (!stepToEnd(s.removePlayerPosts.get())) return false;
            // Read right after the delete from scores and before the best row goes, so the count
            // is of posts only.
            removed = sqlite3_changes64(db_);
            bindText(s.removePlayerBest.get(), 1, player);
            return stepToEnd(s.removePlayerBest.get());
        },
        error);
    if (!done) return std::nullopt;
    return removed;
}

// The post's board and player are looked up first. An unknown id is not a failure: the transaction
// commits with nothing removed, and the call returns false.
std::optional<bool> SqliteStore::removePost(int64_t id, std::string& error) {
    Statements& s = *statements_;
    bool found = false;
    const bool done = inTransaction(
        [&] {
            sqlite3_bind_int64(s.postOwner.get(), 1, id);
            const int owner = sqlite3_step(s.postOwner.get());
            if (owner != SQLITE_ROW) {
                sqlite3_reset(s.postOwner.get());
                return owner == SQLITE_DONE;
            }
            found = true;
            // The texts are copied into strings before the reset, since column pointers do not
            // stay valid once a statement is reset.
            const std::string board = columnText(s.postOwner.get(), 0);
            const std::string player = columnText(s.postOwner.get(), 1);
            sqlite3_reset(s.postOwner.get());
            sqlite3_bind_int64(s.removePost.get(), 1, id);
            // Both statements take board as parameter 1 and player as parameter 2. They run after
            // the post itself is deleted, in the order written below.
            for (sqlite3_stmt* statement : {s.forgetBest.get(), s.findBestAgain.get()}) {
                bindText(statement, 1, board);
                bindText(statement, 2, player);
            }
            return stepToEnd(s.removePost.get()) && stepToEnd(s.forgetBest.get()) && stepToEnd(s.findBestAgain.get());
        },
        error);
    if (!done) return std::nullopt;
    return found;
}

bool SqliteStore::checkpoint(Checkpoint kind) {
    // Passive copies what it can without waiting on readers or writers; truncate also resets the
    // write-ahead log to zero bytes.
    const int mode = kind == Checkpoint::Passive ? SQLITE_CHECKPOINT_PASSIVE : SQLITE_CHECKPOINT_TRUNCATE;
    return sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr) == SQLITE_OK;
}

int64_t SqliteStore::walBytes() const {
    std::error_code failed;
    const auto size = std::filesystem::file_size(walPath_, failed);
    // A missing or unreadable log file reads as 0 bytes.
    return failed ? 0 : static_cast<int64_t>(size);
}

// A value of 0 turns off automatic checkpoints on this connection, so checkpoint() must be called
// by whichever connection takes on that work.
void SqliteStore::leaveCheckpointsToAnother() { sqlite3_wal_autocheckpoint(db_, 0); }

// The copy is written to OUT.partial and only takes the name OUT once it is complete and on disk,
// so OUT is never a half-written file.
bool SqliteStore::backupTo(const std::string& out, std::string& error) {
    const std::string beside = out + ".partial";
    const auto discard = [&beside] {
        std::error_code ignored;
        std::filesystem::remove(beside, ignored);
    };
    // Any leftover partial file is removed first, because VACUUM INTO fails when its target
    // already holds data.
    discard();
    // VACUUM INTO reads one snapshot of the database in one read transaction: in WAL mode the
    // writer goes on meanwhile, and unlike the backup API's steps it never starts over because
    // of a write, so it finishes however busy the service is.
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &raw, nullptr) != SQLITE_OK) {
        error = lastError(db_);
        return false;
    }
    Statement vacuum(raw);
    bindText(raw, 1, beside);
    if (sqlite3_step(raw) != SQLITE_DONE) {
        error = lastError(db_);
        discard();
        return false;
    }
    // The copy is on disk before it takes the backup's name, and the name before we say done.
    const int copy = ::open(beside.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = copy >= 0 && ::fsync(copy) == 0;
    if (copy >= 0) ::close(copy);
    if (!synced || std::rename(beside.c_str(), out.c_str()) != 0) {
        error = "cannot write " + out;
        discard();
        return false;
    }
    // The directory is fsynced so the rename itself survives a crash; a failure at this step is
    // not reported.
    const std::string folder = std::filesystem::absolute(out).parent_path().string();
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

}  // namespace scores
