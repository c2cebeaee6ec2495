#include "store_location.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

TEST(StoreLocation, PostgresUrlsAreToldFromFiles) {
    EXPECT_TRUE(isPostgresLocation("postgresql://db.example.org/scores"));
    EXPECT_TRUE(isPostgresLocation("postgres://u@h/d"));
    for (const char* file : {"scores.db", "/var/lib/tinselor-scores/scores.db", "postgresql.db", "./postgres://x"})
        EXPECT_FALSE(isPostgresLocation(file)) << file;
}

TEST(StoreLocation, ThePasswordNeverShows) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://scores:s3cret@db.example.org:5432/scores", "postgresql://scores:***@db.example.org:5432/scores"},
        {"postgres://scores:p%40ss:w@db/scores", "postgres://scores:***@db/scores"},
        {"postgresql://scores@db/scores?password=s3cret&sslmode=require",
         "postgresql://scores@db/scores?password=***&sslmode=require"},
        {"postgresql://db/scores?sslmode=require&password=s3cret",
         "postgresql://db/scores?sslmode=require&password=***"},
        {"postgresql://scores@db/scores", "postgresql://scores@db/scores"},
        {"postgresql://db/scores?host=/tmp/a@b", "postgresql://db/scores?host=/tmp/a@b"},
        {"/var/lib/scores:x@y.db", "/var/lib/scores:x@y.db"},
    };
    for (const auto& [location, shown] : cases) EXPECT_EQ(maskedLocation(location), shown) << location;
}

}  // namespace
}  // namespace scores
