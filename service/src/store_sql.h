#pragma once
#include <string>
#include <string_view>

// The statements both stores run as they stand: SQLite reads "$1" as a named parameter and
// numbers the names in the order they first appear, which is their number here.
namespace scores::sql {

// Tables and indexes for an empty database; `idColumn` is each store's own kind of counter.
inline std::string tables(std::string_view idColumn) {
    return "CREATE TABLE IF NOT EXISTS scores ("
           "  id " +
           std::string(idColumn) +
           ","
           "  board TEXT NOT NULL,"
           "  name TEXT NOT NULL,"
           "  score INTEGER NOT NULL,"
           "  posted_at BIGINT NOT NULL,"
           "  player TEXT NOT NULL);"
           "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, id);"
           "CREATE INDEX IF NOT EXISTS scores_by_player ON scores (player);"
           "CREATE TABLE IF NOT EXISTS best ("
           "  board TEXT NOT NULL,"
           "  player TEXT NOT NULL,"
           "  name TEXT NOT NULL,"
           "  score INTEGER NOT NULL,"
           "  post_id BIGINT NOT NULL,"
           "  PRIMARY KEY (board, player));"
           "CREATE INDEX IF NOT EXISTS best_by_rank ON best (board, score DESC, post_id);";
}

inline constexpr const char* kTopAll =
    "SELECT name, score FROM scores WHERE board = $1 ORDER BY score DESC, id LIMIT $2";
inline constexpr const char* kTopBest =
    "SELECT name, score FROM best WHERE board = $1 ORDER BY score DESC, post_id LIMIT $2";
inline constexpr const char* kEveryPost = "SELECT name, score FROM scores WHERE board = $1 ORDER BY id";
inline constexpr const char* kPostsOf =
    "SELECT id, board, name, score, posted_at FROM scores WHERE player = $1 ORDER BY id";

inline constexpr const char* kRemovePlayerPosts = "DELETE FROM scores WHERE player = $1";
inline constexpr const char* kRemovePlayerBest = "DELETE FROM best WHERE player = $1";
inline constexpr const char* kPostOwner = "SELECT board, player FROM scores WHERE id = $1";
inline constexpr const char* kRemovePost = "DELETE FROM scores WHERE id = $1";
// After a post is removed, its player's best on that board is found again among what is left.
inline constexpr const char* kForgetBest = "DELETE FROM best WHERE board = $1 AND player = $2";
inline constexpr const char* kFindBestAgain =
    "INSERT INTO best (board, player, name, score, post_id) "
    "SELECT board, player, name, score, id FROM scores WHERE board = $1 AND player = $2 "
    "ORDER BY score DESC, id LIMIT 1";

}  // namespace scores::sql
