#include "test_database.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace scores::test {

TestDatabase::TestDatabase(StoreKind kind) : kind_(kind) {
    if (kind == StoreKind::Postgres) {
        postgres_ = std::make_unique<ThrowawayPostgres>();
        location_ = postgres_->newDatabase("scores");
    } else {
        location_ = folder_.file("scores.db").string();
    }
}

TestDatabase::~TestDatabase() = default;

bool TestDatabase::execute(const std::string& sql) const {
    if (kind_ == StoreKind::Sqlite) {
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open(location_.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }
    PGconn* connection = PQconnectdb(location_.c_str());
    PGresult* result = PQexec(connection, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    PQfinish(connection);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string kindName(StoreKind kind) { return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres"; }

}  // namespace scores::test
