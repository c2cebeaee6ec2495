#include "score_database.h"

#include "store_location.h"

namespace scores {

std::unique_ptr<ScoreDatabase> ScoreDatabase::open(const std::string& location, std::string& error) {
    std::unique_ptr<ScoreDatabase> database(new ScoreDatabase());
    const auto failed = [&](const std::string& what) {
        error = what + maskedLocation(location) + ": " + error;
        return nullptr;
    };
    if (isPostgresLocation(location)) {
        auto store = ScoreStore::open(location, error);
        if (!store) return failed("cannot open the database ");
        database->writer_ = std::make_unique<PostWriter>(std::move(store));
        // An SQLite file is read in this process, a board from it costs about what one kept in
        // memory would; a database server is a round trip to processes of its own.
        database->cache_ = std::make_unique<BoardCache>();
        database->listener_ = std::make_unique<BoardChangeListener>(location, *database->cache_);
    } else {
        auto store = SqliteStore::open(location, error);
        if (!store) return failed("cannot open the database ");
        auto checkpointStore = SqliteStore::open(location, error);
        if (!checkpointStore) return failed("cannot open twice the database ");
        store->leaveCheckpointsToAnother();
        database->writer_ = std::make_unique<PostWriter>(std::move(store));
        database->checkpointer_ = std::make_unique<Checkpointer>(std::move(checkpointStore));
    }
    database->readers_ = std::make_unique<ReadPool>(location);
    return database;
}

void ScoreDatabase::post(StoredPost post, std::function<void(bool)> done) {
    if (!cache_) return writer_->add(std::move(post), std::move(done));
    // Even a commit said to have failed may have been made (its answer lost on the way back).
    writer_->add(std::move(post), [this, done = std::move(done)](bool committed) {
        cache_->changed();
        done(committed);
    });
}

std::optional<std::vector<BoardRow>> ScoreDatabase::top(Board board, int limit, bool bestPerName) {
    if (!cache_) return readBoard(board, limit, bestPerName);
    if (auto kept = cache_->find(board, limit, bestPerName)) return kept;
    const uint64_t readUnder = cache_->generation();
    auto rows = readBoard(board, limit, bestPerName);
    if (rows) cache_->keep(board, limit, bestPerName, readUnder, *rows);
    return rows;
}

std::optional<std::vector<BoardRow>> ScoreDatabase::readBoard(Board board, int limit, bool bestPerName) {
    auto reader = readers_->lease();
    if (!reader) return std::nullopt;
    return reader->top(board, limit, bestPerName);
}

// Asks the database itself, never a board kept in memory.
bool ScoreDatabase::healthy() { return readBoard(Board::Easy, 1, true).has_value(); }

std::optional<int64_t> ScoreDatabase::walBytes() const {
    if (!checkpointer_) return std::nullopt;
    return checkpointer_->walBytes();
}

}  // namespace scores
