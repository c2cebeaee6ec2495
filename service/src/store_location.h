#pragma once
#include <string>
#include <string_view>

namespace scores {

// Whether `--db` names a PostgreSQL database ("postgresql://..." or "postgres://...") rather
// than an SQLite file.
bool isPostgresLocation(std::string_view location);

// The location as it may be logged or shown: a connection URL's password, in its user part or
// as a "password" parameter, becomes "***".
std::string maskedLocation(std::string_view location);

}  // namespace scores
