#pragma once
#include <sys/types.h>

#include <string>

#include "support/temp_dir.h"

namespace scores::test {

// A PostgreSQL cluster of its own in a temporary folder, for as long as the object lives: no
// setup on the machine beyond the installed server programs. It listens on a Unix socket in
// that folder only. The server refuses to run as root, so under root it runs as "nobody".
//
// initdb takes seconds, so the first cluster made is kept as a template under the system's
// temporary folder, and each cluster after it starts as a copy of that (about half a second).
class ThrowawayPostgres {
public:
    // Whether the server syncs its log to disk. A test that kills the service, not the server,
    // loses nothing without it and runs faster; a benchmark must pay for it, as a host does.
    enum class Durability { SyncedToDisk, InMemoryOnly };

    // Throws std::runtime_error, saying why, when the cluster cannot be made or started.
    explicit ThrowawayPostgres(Durability durability = Durability::InMemoryOnly);
    ~ThrowawayPostgres();
    ThrowawayPostgres(const ThrowawayPostgres&) = delete;
    ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

    // A new, empty database in this cluster, as the URL the service takes for --db.
    std::string newDatabase(const std::string& name);

    // The URL of a database, with anything else the caller adds to it ("user:password@").
    std::string url(const std::string& database, const std::string& userPart = "tinselor") const;

    // What the server has logged so far.
    std::string serverLog() const;

private:
    tinselor::testing::TempDir folder_;
    pid_t server_ = -1;
};

}  // namespace scores::test
