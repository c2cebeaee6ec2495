#include "postgres_store.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <utility>

#include "player_names.h"
#include "store_sql.h"

namespace scores {
namespace {

// Every service starting at once against a new database would race to create the same tables;
// a lock of PostgreSQL's own lets one do it while the others wait.
constexpr const char* kCreateTablesOnce = "SELECT pg_advisory_lock(7157245)";
constexpr const char* kTablesCreated = "SELECT pg_advisory_unlock(7157245)";
// Whether the tables are there, by the last thing made with them (a trigger that spares the
// sessions telling of their own changes; one made before that is made again). Even "IF NOT
// EXISTS" locks a table, and would deadlock with another service's posts under way.
constexpr const char* kTablesAreThere =
    "SELECT EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'boards_changed' AND tgrelid = to_regclass('best') "
    "AND tgqual IS NOT NULL)";

const std::string kTellOfAChange = "SELECT pg_notify('" + std::string(kBoardsChangedChannel) + "', '')";

// Every change to the boards, whoever makes it (an older service, the host's own SQL), is told to
// the services listening, once per statement, when its transaction commits: their kept boards
// are then out of date. Our own sessions tell of their changes themselves (kTellsItsOwnChanges).
const std::string kTellChanges =
    "CREATE OR REPLACE FUNCTION tinselor_boards_changed() RETURNS trigger LANGUAGE plpgsql AS "
    "$$BEGIN PERFORM pg_notify('" + std::string(kBoardsChangedChannel) + "', ''); RETURN NULL; END$$";
// A table at a time, each in its own transaction: a lock held on one table while waiting for
// the other could deadlock with posts of services already running.
std::string tellChangesTo(const std::string& table) {
    return "DROP TRIGGER IF EXISTS boards_changed ON " + table + "; CREATE TRIGGER boards_changed AFTER INSERT OR " +
           "UPDATE OR DELETE OR TRUNCATE ON " + table + " FOR EACH STATEMENT WHEN (current_setting('" +
           kTellsItsOwnChanges + "', true) IS DISTINCT FROM 'on') EXECUTE FUNCTION tinselor_boards_changed()";
}

// Said to each session: a post is acknowledged only once its commit is on the server's disk,
// whatever the server's own default; a statement stuck behind a lock gives up well before the
// game's own minute; notices such as "already exists, skipping" stay off our log; the session
// tells of its own changes.
const std::string kSessionSettings = "SET synchronous_commit = on; SET statement_timeout = '20s'; "
                                     "SET client_min_messages = warning; SET " +
                                     std::string(kTellsItsOwnChanges) + " = on";

// A whole batch of posts in one statement, one round trip however many posts wait: each column
// comes as an array. Each player's best of the batch (the first of their highest scores) then
// meets their best so far as one post would.
constexpr const char* kAddBatch = R"SQL(
WITH posted AS (
    INSERT INTO scores (board, name, score, posted_at, player)
    SELECT board, name, score, posted_at, player
    FROM unnest($1::text[], $2::text[], $3::integer[], $4::bigint[], $5::text[])
        WITH ORDINALITY AS post (board, name, score, posted_at, player, place)
    ORDER BY place
    RETURNING id, board, player, name, score)
INSERT INTO best (board, player, name, score, post_id)
SELECT DISTINCT ON (board, player) board, player, name, score, id FROM posted
ORDER BY board, player, score DESC, id
ON CONFLICT (board, player) DO UPDATE SET name = excluded.name, score = excluded.score, post_id = excluded.post_id
WHERE excluded.score > best.score
)SQL";

// PostgreSQL's text form of an array: every element quoted, with '"' and '\' escaped, so that
// nothing in a name (a comma, a brace, "NULL") can split or change an element.
std::string arrayLiteral(const std::vector<std::string>& elements) {
    std::string literal = "{";
    for (const std::string& element : elements) {
        if (literal.size() > 1) literal += ',';
        literal += '"';
        for (char c : element) {
            if (c == '"' || c == '\\') literal += '\\';
            literal += c;
        }
        literal += '"';
    }
    return literal + "}";
}

std::string errorOf(pg_conn* connection) {
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message.empty() ? "the database did not answer" : message;
}

}  // namespace

class PostgresStore::Result {
public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(Result&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    bool ok() const {
        const ExecStatusType status = PQresultStatus(result_);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    int rows() const { return PQntuples(result_); }
    std::string text(int row, int column) const { return PQgetvalue(result_, row, column); }
    int64_t number(int row, int column) const { return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10); }
    std::string_view command() const { return PQcmdStatus(result_); }
    int64_t changed() const { return std::strtoll(PQcmdTuples(result_), nullptr, 10); }

private:
    PGresult* result_;
};

bool tellOfAChange(pg_conn* connection) {
    PGresult* told = PQexec(connection, kTellOfAChange.c_str());
    const bool ok = PQresultStatus(told) == PGRES_TUPLES_OK;
    PQclear(told);
    return ok;
}

pg_conn* connectToPostgres(const std::string& url, bool waitHere) {
    // A server that does not answer, or a network that went silent under a connection, must
    // not hold the service for ever: connecting gives up after 10 s, and a connection whose
    // peer stopped answering is found dead within about 25 s. The URL may set its own.
    const char* keywords[] = {"connect_timeout",  "keepalives_idle", "keepalives_interval",
                              "keepalives_count", "dbname",          nullptr};
    const char* values[] = {"10", "10", "5", "3", url.c_str(), nullptr};
    return waitHere ? PQconnectdbParams(keywords, values, 1) : PQconnectStartParams(keywords, values, 1);
}

std::unique_ptr<PostgresStore> PostgresStore::open(const std::string& url, std::string& error) {
    std::unique_ptr<PostgresStore> store(new PostgresStore(connectToPostgres(url, true)));
    if (!store->connected(error)) return nullptr;
    if (!store->createTables(error)) return nullptr;
    return store;
}

bool PostgresStore::createTables(std::string& error) {
    const auto there = [this] {
        const Result answer(PQexec(connection_, kTablesAreThere));
        return answer.ok() && answer.rows() == 1 && answer.text(0, 0) == "t";
    };
    if (there()) return true;
    // The lock is the session's, so that the second look below is a transaction of its own:
    // one begun before another service made the tables would not see them.
    if (!run(kCreateTablesOnce, {}).ok()) {
        error = errorOf(connection_);
        return false;
    }
    const bool made = there() || (run(sql::tables("BIGSERIAL PRIMARY KEY"), {}).ok() && run(kTellChanges, {}).ok() &&
                                  run(tellChangesTo("scores"), {}).ok() && run(tellChangesTo("best"), {}).ok());
    if (!made) error = errorOf(connection_);
    run(kTablesCreated, {});
    return made;
}

PostgresStore::~PostgresStore() { PQfinish(connection_); }

bool PostgresStore::connected(std::string& error) {
    if (!connection_) {
        error = "out of memory";
        return false;
    }
    // The answer to the last batch's telling, long since there as a rule.
    while (PGresult* told = PQgetResult(connection_)) {
        if (PQresultStatus(told) != PGRES_TUPLES_OK) untold_ = true;
        PQclear(told);
    }
    if (PQstatus(connection_) != CONNECTION_OK) {
        sessionReady_ = false;
        prepared_.clear();
        PQreset(connection_);
        if (PQstatus(connection_) != CONNECTION_OK) {
            error = errorOf(connection_);
            return false;
        }
    }
    if (!sessionReady_) {
        const Result settings(PQexec(connection_, kSessionSettings.c_str()));
        sessionReady_ = settings.ok();
        if (!sessionReady_) {
            error = errorOf(connection_);
            return false;
        }
    }
    if (untold_) untold_ = !tellOfAChange(connection_);
    return true;
}

PostgresStore::Result PostgresStore::send(const std::string& sql, const std::vector<const char*>& values) {
    if (values.empty()) return Result(PQexec(connection_, sql.c_str()));
    // Each statement is parsed and planned once a session, on its first use: a board read is
    // then one short message each way.
    auto [known, added] = prepared_.try_emplace(sql, "s" + std::to_string(prepared_.size()));
    if (added) {
        const Result prepared(
            PQprepare(connection_, known->second.c_str(), sql.c_str(), static_cast<int>(values.size()), nullptr));
        if (!prepared.ok()) {
            prepared_.erase(known);
            return Result(nullptr);
        }
    }
    return Result(PQexecPrepared(connection_, known->second.c_str(), static_cast<int>(values.size()), values.data(),
                                 nullptr, nullptr, 0));
}

PostgresStore::Result PostgresStore::run(const std::string& sql, std::initializer_list<std::string> parameters) {
    std::vector<const char*> values;
    for (const std::string& parameter : parameters) values.push_back(parameter.c_str());
    // A connection the server dropped while it idled (a restart, a failover) is only found out
    // by the next statement. Outside a transaction nothing was under way: connect again and
    // send it once more. Inside one, the transaction is lost and fails as a whole.
    const bool idle = PQtransactionStatus(connection_) == PQTRANS_IDLE;
    Result result = send(sql, values);
    std::string error;
    if (!result.ok() && idle && PQstatus(connection_) == CONNECTION_BAD && connected(error)) return send(sql, values);
    return result;
}

std::optional<std::vector<BoardRow>> PostgresStore::rows(const std::string& sql,
                                                         std::initializer_list<std::string> parameters) {
    std::string error;
    if (!connected(error)) return std::nullopt;
    const Result result = run(sql, parameters);
    if (!result.ok()) return std::nullopt;
    std::vector<BoardRow> rows;
    for (int row = 0; row < result.rows(); ++row)
        rows.push_back({result.text(row, 0), static_cast<int32_t>(result.number(row, 1))});
    return rows;
}

bool PostgresStore::inTransaction(const std::function<bool()>& work, std::string& error) {
    if (!connected(error)) return false;
    if (run("BEGIN", {}).ok() && work() && run(kTellOfAChange, {}).ok()) {
        // A transaction that failed on the way is ended by COMMIT too, but as a rollback: only
        // "COMMIT" says the posts are stored.
        const Result commit = run("COMMIT", {});
        if (commit.ok() && commit.command() == "COMMIT") return true;
    }
    error = errorOf(connection_);
    if (PQtransactionStatus(connection_) != PQTRANS_IDLE) run("ROLLBACK", {});
    return false;
}

bool PostgresStore::addAll(const std::vector<StoredPost>& posts, std::string& error) {
    std::vector<std::string> boards, names, points, times, players;
    for (const StoredPost& post : posts) {
        boards.emplace_back(boardId(post.board));
        names.push_back(post.name);
        points.push_back(std::to_string(post.score));
        times.push_back(std::to_string(post.postedAtSeconds));
        players.push_back(playerKey(post.name));
    }
    if (!connected(error)) return false;
    // One statement is a transaction of its own, answered only once it is committed (and, with
    // synchronous_commit on, on disk): the batch costs one round trip rather than three.
    const Result stored = run(kAddBatch, {arrayLiteral(boards), arrayLiteral(names), arrayLiteral(points),
                                          arrayLiteral(times), arrayLiteral(players)});
    if (!stored.ok() || PQtransactionStatus(connection_) != PQTRANS_IDLE) {
        error = errorOf(connection_);
        return false;
    }
    // Told after the commit, not in it, and not waited for: the posters are answered while the
    // server tells the other services; its answer is taken at the next call. A telling within the
    // commit would hold the post for the server's lock on every telling and its wake-up of each
    // listener. One that fails is made again at the next call.
    untold_ = !PQsendQuery(connection_, kTellOfAChange.c_str());
    return true;
}

std::optional<std::vector<BoardRow>> PostgresStore::top(Board board, int limit, bool bestPerName) {
    return rows(bestPerName ? sql::kTopBest : sql::kTopAll, {std::string(boardId(board)), std::to_string(limit)});
}

std::vector<BoardRow> PostgresStore::everyPost(Board board) {
    return rows(sql::kEveryPost, {std::string(boardId(board))}).value_or(std::vector<BoardRow>{});
}

std::optional<std::vector<PostRecord>> PostgresStore::postsOf(const std::string& name, std::string& error) {
    if (!connected(error)) return std::nullopt;
    const Result result = run(sql::kPostsOf, {playerKey(name)});
    if (!result.ok()) {
        error = errorOf(connection_);
        return std::nullopt;
    }
    std::vector<PostRecord> posts;
    for (int row = 0; row < result.rows(); ++row) {
        posts.push_back({result.number(row, 0), boardNamed(result.text(row, 1)).value_or(Board::Easy),
                         result.text(row, 2), static_cast<int32_t>(result.number(row, 3)), result.number(row, 4)});
    }
    return posts;
}

std::optional<int64_t> PostgresStore::removePlayer(const std::string& name, std::string& error) {
    const std::string player = playerKey(name);
    int64_t removed = 0;
    const bool done = inTransaction(
        [&] {
            const Result posts = run(sql::kRemovePlayerPosts, {player});
            removed = posts.changed();
            return posts.ok() && run(sql::kRemovePlayerBest, {player}).ok();
        },
        error);
    if (!done) return std::nullopt;
    return removed;
}

std::optional<bool> PostgresStore::removePost(int64_t id, std::string& error) {
    const std::string postId = std::to_string(id);
    bool found = false;
    const bool done = inTransaction(
        [&] {
            // Held until the commit, so that no post of the same player slips in between.
            const Result owner = run(std::string(sql::kPostOwner) + " FOR UPDATE", {postId});
            if (!owner.ok()) return false;
            found = owner.rows() == 1;
            if (!found) return true;
            const std::string board = owner.text(0, 0);
            const std::string player = owner.text(0, 1);
            return run(sql::kRemovePost, {postId}).ok() && run(sql::kForgetBest, {board, player}).ok() &&
                   run(sql::kFindBestAgain, {board, player}).ok();
        },
        error);
    if (!done) return std::nullopt;
    return found;
}

}  // namespace scores
