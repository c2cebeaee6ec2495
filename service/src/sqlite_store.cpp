#include "score_store.h"

#include <sqlite3.h>

namespace scores {
namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

constexpr const char* kSchema = R"SQL(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
CREATE TABLE IF NOT EXISTS scores (
    id INTEGER PRIMARY KEY,
    board TEXT NOT NULL,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    posted_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, id);
CREATE TABLE IF NOT EXISTS best (
    board TEXT NOT NULL,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    post_id INTEGER NOT NULL,
    PRIMARY KEY (board, name)
);
CREATE INDEX IF NOT EXISTS best_by_rank ON best (board, score DESC, post_id);
)SQL";

// Each name's best score is kept as posts arrive, so that a board with one best line per name
// is read from an index like any other instead of grouping every post ever made.
constexpr const char* kKeepBest =
    "INSERT INTO best (board, name, score, post_id) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (board, name) DO UPDATE SET score = excluded.score, post_id = excluded.post_id "
    "WHERE excluded.score > best.score";

std::string lastError(sqlite3* db) { return sqlite3_errmsg(db); }

}  // namespace

struct ScoreStore::Statements {
    Statement begin, commit, rollback, insert, keepBest, topAll, topBest, everyPost;
};

std::unique_ptr<ScoreStore> ScoreStore::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? lastError(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<ScoreStore> store(new ScoreStore(db));
    // Another connection may hold the write lock for a moment while it creates the tables.
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = lastError(db);
        return nullptr;
    }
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
        prepare("INSERT INTO scores (board, name, score, posted_at) VALUES (?1, ?2, ?3, ?4)"),
        prepare(kKeepBest),
        prepare("SELECT name, score FROM scores WHERE board = ?1 ORDER BY score DESC, id LIMIT ?2"),
        prepare("SELECT name, score FROM best WHERE board = ?1 ORDER BY score DESC, post_id LIMIT ?2"),
        prepare("SELECT name, score FROM scores WHERE board = ?1 ORDER BY id"),
    });
    if (!error.empty()) return nullptr;
    return store;
}

ScoreStore::ScoreStore(sqlite3* db) : db_(db) {}

ScoreStore::~ScoreStore() {
    statements_.reset();
    sqlite3_close(db_);
}

namespace {

bool stepToEnd(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    return result == SQLITE_DONE;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::optional<std::vector<BoardRow>> rowsOf(sqlite3_stmt* statement) {
    std::vector<BoardRow> rows;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rows.push_back({name ? name : "", sqlite3_column_int(statement, 1)});
    }
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) return std::nullopt;
    return rows;
}

}  // namespace

bool ScoreStore::addAll(const std::vector<StoredPost>& posts, std::string& error) {
    Statements& s = *statements_;
    if (!stepToEnd(s.begin.get())) {
        error = lastError(db_);
        return false;
    }
    for (const StoredPost& post : posts) {
        bindText(s.insert.get(), 1, boardId(post.board));
        bindText(s.insert.get(), 2, post.name);
        sqlite3_bind_int(s.insert.get(), 3, post.score);
        sqlite3_bind_int64(s.insert.get(), 4, post.postedAtSeconds);
        bool stored = stepToEnd(s.insert.get());
        if (stored) {
            bindText(s.keepBest.get(), 1, boardId(post.board));
            bindText(s.keepBest.get(), 2, post.name);
            sqlite3_bind_int(s.keepBest.get(), 3, post.score);
            sqlite3_bind_int64(s.keepBest.get(), 4, sqlite3_last_insert_rowid(db_));
            stored = stepToEnd(s.keepBest.get());
        }
        if (!stored) {
            error = lastError(db_);
            stepToEnd(s.rollback.get());
            return false;
        }
    }
    if (!stepToEnd(s.commit.get())) {
        error = lastError(db_);
        stepToEnd(s.rollback.get());
        return false;
    }
    return true;
}

std::optional<std::vector<BoardRow>> ScoreStore::top(Board board, int limit, bool bestPerName) {
    sqlite3_stmt* statement = bestPerName ? statements_->topBest.get() : statements_->topAll.get();
    bindText(statement, 1, boardId(board));
    sqlite3_bind_int(statement, 2, limit);
    return rowsOf(statement);
}

bool ScoreStore::checkpoint() {
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK;
}

void ScoreStore::leaveCheckpointsToAnother() { sqlite3_wal_autocheckpoint(db_, 0); }

std::vector<BoardRow> ScoreStore::everyPost(Board board) {
    sqlite3_stmt* statement = statements_->everyPost.get();
    bindText(statement, 1, boardId(board));
    return rowsOf(statement).value_or(std::vector<BoardRow>{});
}

}  // namespace scores
