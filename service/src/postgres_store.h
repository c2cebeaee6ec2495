#pragma once
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "score_store.h"

struct pg_conn;

namespace scores {

// What PostgreSQL tells the sessions listening whenever anything on the boards changed.
inline constexpr const char* kBoardsChangedChannel = "tinselor_boards_changed";
// A setting our own sessions hold "on": they tell of their changes themselves, so the tables'
// trigger, which tells of everyone else's, spares them.
inline constexpr const char* kTellsItsOwnChanges = "tinselor.tells_its_own_changes";

// A connection with our time-outs and keepalives (the URL's own settings win); `waitHere`
// false only starts it, for PQconnectPoll. Never nullptr but when out of memory.
pg_conn* connectToPostgres(const std::string& url, bool waitHere);

// Tells every service listening that the boards changed, as of this statement's commit; false
// when it could not be said.
bool tellOfAChange(pg_conn* connection);

// The store in a PostgreSQL database that several services share, each post committed with
// synchronous_commit on: the commit is on the server's disk before addAll returns. A
// connection that broke is made again at the next call.
class PostgresStore : public ScoreStore {
public:
    static std::unique_ptr<PostgresStore> open(const std::string& url, std::string& error);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    bool addAll(const std::vector<StoredPost>& posts, std::string& error) override;
    std::optional<std::vector<BoardRow>> top(Board board, int limit, bool bestPerName) override;
    std::vector<BoardRow> everyPost(Board board) override;
    std::optional<std::vector<PostRecord>> postsOf(const std::string& name, std::string& error) override;
    std::optional<int64_t> removePlayer(const std::string& name, std::string& error) override;
    std::optional<bool> removePost(int64_t id, std::string& error) override;

private:
    explicit PostgresStore(pg_conn* connection) : connection_(connection) {}
    class Result;
    bool connected(std::string& error);
    bool createTables(std::string& error);
    Result send(const std::string& sql, const std::vector<const char*>& values);
    Result run(const std::string& sql, std::initializer_list<std::string> parameters);
    std::optional<std::vector<BoardRow>> rows(const std::string& sql, std::initializer_list<std::string> parameters);
    bool inTransaction(const std::function<bool()>& work, std::string& error);

    pg_conn* connection_;
    // Whether this session has been given kSessionSettings; a connection made again has not.
    bool sessionReady_ = false;
    // Whether a change committed here is yet to be told to the services listening.
    bool untold_ = false;
    // The statements this session has prepared, by their text.
    std::unordered_map<std::string, std::string> prepared_;
};

}  // namespace scores
