#pragma once
#include <memory>
#include <ostream>
#include <string>

#include "support/temp_dir.h"
#include "throwaway_postgres.h"

namespace scores::test {

enum class StoreKind { Sqlite, Postgres };

// One empty score database of either kind, for a test that runs against both: an SQLite file
// in a scratch folder, or a database in a throwaway PostgreSQL cluster.
class TestDatabase {
public:
    explicit TestDatabase(StoreKind kind);
    ~TestDatabase();

    // What the service and the store take as --db.
    const std::string& location() const { return location_; }
    StoreKind kind() const { return kind_; }
    // Runs SQL on a connection of its own, behind the store's back; false when it failed.
    bool execute(const std::string& sql) const;
    // The cluster, for a test that needs a second URL to it; nullptr for SQLite.
    ThrowawayPostgres* postgres() const { return postgres_.get(); }

private:
    StoreKind kind_;
    tinselor::testing::TempDir folder_;
    std::unique_ptr<ThrowawayPostgres> postgres_;
    std::string location_;
};

// For INSTANTIATE_TEST_SUITE_P: the tests' names end in "/Sqlite" or "/Postgres".
std::string kindName(StoreKind kind);
// How GoogleTest shows the parameter, in failures and in ctest's list.
inline void PrintTo(StoreKind kind, std::ostream* out) { *out << kindName(kind); }
inline constexpr StoreKind kEveryStoreKind[] = {StoreKind::Sqlite, StoreKind::Postgres};

}  // namespace scores::test
