/*
 * Picks the backend from the location alone: PostgreSQL for any location isPostgresLocation
 * accepts, and an SQLite file for everything else.
 */
#include "score_store.h"

#include "postgres_store.h"
#include "sqlite_store.h"
#include "store_location.h"

namespace scores {

std::unique_ptr<ScoreStore> ScoreStore::open(const std::string& location, std::string& error) {
    if (isPostgresLocation(location)) return PostgresStore::open(location, error);
    return SqliteStore::open(location, error);
}

}  // namespace scores
