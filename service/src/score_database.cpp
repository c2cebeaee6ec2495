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

std::optional<std::vector<BoardRow>> ScoreDatabase::top(Board board, int limit, bool bestPerName) {
    auto reader = readers_->lease();
    if (!reader) return std::nullopt;
    return reader->top(board, limit, bestPerName);
}

bool ScoreDatabase::healthy() { return top(Board::Easy, 1, true).has_value(); }

std::optional<int64_t> ScoreDatabase::walBytes() const {
    if (!checkpointer_) return std::nullopt;
    return checkpointer_->walBytes();
}

}  // namespace scores
