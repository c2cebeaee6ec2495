// What only the SQLite file does: its upgrade from older files, its log, its backups.
#include "sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

#include "checkpointer.h"
#include "support/temp_dir.h"

namespace scores {
namespace {

std::unique_ptr<SqliteStore> openStore(const std::string& path) {
    std::string error;
    auto store = SqliteStore::open(path, error);
    EXPECT_TRUE(store) << error;
    return store;
}

TEST(SqliteStore, AFileFromBeforePlayerKeysKeepsItsPostsAndFindsEachPlayersBest) {
    tinselor::testing::TempDir folder;
    const std::string path = folder.file("scores.db").string();
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &old), SQLITE_OK);
    // The tables as the service made them before names that differ in case were one player.
    ASSERT_EQ(sqlite3_exec(old, R"SQL(
        PRAGMA journal_mode = WAL;
        CREATE TABLE scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, name TEXT NOT NULL,
                             score INTEGER NOT NULL, posted_at INTEGER NOT NULL);
        CREATE INDEX scores_by_rank ON scores (board, score DESC, id);
        CREATE TABLE best (board TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,
                           post_id INTEGER NOT NULL, PRIMARY KEY (board, name));
        INSERT INTO scores (board, name, score, posted_at) VALUES
            ('tinselore', 'Ann', 50, 1), ('tinselore', 'ann', 80, 2), ('tinselore', 'Bo', 80, 3),
            ('tinselore', 'ANN', 80, 4), ('tinselori', 'Bo', 7, 5);
        INSERT INTO best VALUES ('tinselore', 'Ann', 50, 1), ('tinselore', 'ann', 80, 2),
            ('tinselore', 'Bo', 80, 3), ('tinselore', 'ANN', 80, 4), ('tinselori', 'Bo', 7, 5);
    )SQL",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(old);

    auto store = openStore(path);
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"ann", 80}, {"Bo", 80}}));
    EXPECT_EQ(store->top(Board::Hard, 10, true), (std::vector<BoardRow>{{"Bo", 7}}));
    EXPECT_EQ(store->everyPost(Board::Easy).size(), 4u);
    // Upgraded once: a second opening finds it done, and posts go on as usual.
    store.reset();
    store = openStore(path);
    std::string error;
    ASSERT_TRUE(store->addAll({{Board::Easy, "aNN", 90, 6}}, error)) << error;
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"aNN", 90}, {"Bo", 80}}));
}

TEST(Checkpointer, TheLogShrinksBackOnceItPassesItsLimitWhileReadsAndPostsGoOn) {
    tinselor::testing::TempDir folder;
    const std::string path = folder.file("scores.db").string();
    constexpr int64_t kLimit = 256 << 10;
    auto writer = openStore(path);
    writer->leaveCheckpointsToAnother();
    auto checkpointer = std::make_unique<Checkpointer>(openStore(path), kLimit);
    std::atomic<bool> done{false};
    // Readers that are never all away keep a passive checkpoint from ever reaching the log's end.
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            auto reader = openStore(path);
            while (!done) reader->top(Board::Easy, 10, r % 2 == 0);
        });
    }
    int64_t largest = 0;
    bool shrankAfterPassing = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int batch = 0; !shrankAfterPassing && std::chrono::steady_clock::now() < deadline; ++batch) {
        std::vector<StoredPost> posts;
        for (int i = 0; i < 20; ++i) posts.push_back({Board::Easy, "p" + std::to_string(batch * 20 + i), 1 + i, 0});
        std::string error;
        ASSERT_TRUE(writer->addAll(posts, error)) << error;
        const int64_t now = checkpointer->walBytes();
        if (largest > kLimit && now < kLimit) shrankAfterPassing = true;
        largest = std::max(largest, now);
    }
    done = true;
    for (auto& reader : readers) reader.join();
    EXPECT_GT(largest, kLimit);
    EXPECT_TRUE(shrankAfterPassing) << "the log grew to " << largest << " bytes and never shrank";
}

TEST(SqliteStore, ABackupIsAWholeDatabaseTakenWhileAnotherConnectionWrites) {
    tinselor::testing::TempDir folder;
    const std::string path = folder.file("scores.db").string();
    auto writer = openStore(path);
    std::atomic<int> committed{0};
    std::atomic<bool> done{false};
    std::thread posting([&] {
        for (int i = 0; !done; ++i) {
            std::string error;
            if (writer->addAll({{Board::Hard, "n" + std::to_string(i), 1 + i % 100, 0}}, error)) ++committed;
        }
    });
    while (committed < 200) std::this_thread::yield();
    const int before = committed;
    auto copier = openStore(path);
    std::string error;
    const std::string backup = folder.file("backup.db").string();
    const bool backedUp = copier->backupTo(backup, error);
    const int after = committed;
    done = true;
    posting.join();
    ASSERT_TRUE(backedUp) << error;
    EXPECT_GT(after, before) << "the writer was held up for the whole backup";

    sqlite3* copy = nullptr;
    ASSERT_EQ(sqlite3_open_v2(backup.c_str(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(copy);
    const size_t held = openStore(backup)->everyPost(Board::Hard).size();
    EXPECT_GE(held, static_cast<size_t>(before));
    EXPECT_LE(held, static_cast<size_t>(after));
    EXPECT_FALSE(std::filesystem::exists(backup + ".partial"));
}

TEST(SqliteStore, ABackupThatCannotBeWrittenIsSaidAndLeavesNothing) {
    tinselor::testing::TempDir folder;
    auto store = openStore(folder.file("scores.db").string());
    std::string error;
    EXPECT_FALSE(store->backupTo(folder.file("no-such-folder/backup.db").string(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace scores
