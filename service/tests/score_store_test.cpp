// The store's contract, held by both kinds of store: an SQLite file and a PostgreSQL database.
#include "score_store.h"

#include <libpq-fe.h>
#include <poll.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "test_database.h"

namespace scores {
namespace {

using test::StoreKind;

// Each test runs once per store kind, on a new TestDatabase made from the parameter, so no test
// sees another test's rows.
class ScoreStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Returns the store, or null with the error recorded as a non-fatal failure.
    std::unique_ptr<ScoreStore> open() {
        std::string error;
        auto store = ScoreStore::open(database_.location(), error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // An ASSERT in a void helper returns only from the helper; the failure is recorded and the
    // calling test goes on.
    void add(ScoreStore& store, std::vector<StoredPost> posts) {
        std::string error;
        ASSERT_TRUE(store.addAll(posts, error)) << error;
    }

    // Ids of every post postsOf returns for `name`, in its order; empty if postsOf fails.
    std::vector<int64_t> idsOf(ScoreStore& store, const std::string& name) {
        std::string error;
        const auto posts = store.postsOf(name, error);
        EXPECT_TRUE(posts) << error;
        std::vector<int64_t> ids;
        for (const PostRecord& post : posts.value_or(std::vector<PostRecord>{})) ids.push_back(post.id);
        return ids;
    }

    test::TestDatabase database_{GetParam()};
};

// In top, false lists every post. Order is by score, highest first, with ties going to the earlier
// post: Ann at time 1 comes before Cy at time 2, both on 50.
TEST_P(ScoreStoreContract, BestFirstEqualScoresInTheOrderPosted) {
    auto store = open();
    add(*store, {{Board::Easy, "Ann", 50, 1}, {Board::Easy, "Bo", 80, 1}, {Board::Easy, "Cy", 50, 2}});
    add(*store, {{Board::Hard, "Dee", 999, 3}, {Board::Easy, "Ed", 10, 3}});
    EXPECT_EQ(store->top(Board::Easy, 10, false),
              (std::vector<BoardRow>{{"Bo", 80}, {"Ann", 50}, {"Cy", 50}, {"Ed", 10}}));
    EXPECT_EQ(store->top(Board::Easy, 2, false), (std::vector<BoardRow>{{"Bo", 80}, {"Ann", 50}}));
    EXPECT_EQ(store->top(Board::Hard, 10, false), (std::vector<BoardRow>{{"Dee", 999}}));
}

// With true, top keeps one row per player. Here Ann's best is her 70 at time 2.
TEST_P(ScoreStoreContract, BestPerPlayerKeepsEachPlayersHighestOnItsOwnBoard) {
    auto store = open();
    // In one commit, as a busy service stores them.
    add(*store, {{Board::Easy, "Ann", 50, 1},
                 {Board::Easy, "Bo", 60, 1},
                 {Board::Easy, "Ann", 70, 2},
                 {Board::Easy, "BO", 60, 2},
                 {Board::Easy, "Ann", 20, 3},
                 {Board::Hard, "Ann", 5, 3}});
    // Bo and BO count as one player; BO's 60 at time 2 only ties Bo's 60 at time 1, so the row
    // stays "Bo",60.
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Ann", 70}, {"Bo", 60}}));
    EXPECT_EQ(store->top(Board::Hard, 10, true), (std::vector<BoardRow>{{"Ann", 5}}));
    // All five easy posts remain when every post is listed.
    EXPECT_EQ(store->top(Board::Easy, 10, false)->size(), 5u);
    // A player who equals their best again keeps the place they had first.
    add(*store, {{Board::Easy, "Bo", 70, 4}});
    // Bo's new 70 at time 4 ties Ann's 70 from time 2, so Ann stays first.
    EXPECT_EQ(store->top(Board::Easy, 2, true), (std::vector<BoardRow>{{"Ann", 70}, {"Bo", 70}}));
}

// The row shows the name of the post that is the player's best: first Ann's 50, then ann's 90.
TEST_P(ScoreStoreContract, NamesThatDifferOnlyInCaseAreOnePlayerShownAsTheirBestPost) {
    auto store = open();
    add(*store, {{Board::Easy, "Ann", 50, 1}, {Board::Easy, "ANN", 40, 2}, {Board::Easy, "Bo", 45, 2}});
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Ann", 50}, {"Bo", 45}}));
    add(*store, {{Board::Easy, "ann", 90, 3}});
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"ann", 90}, {"Bo", 45}}));
    // Every post keeps the name it came with.
    EXPECT_EQ(store->top(Board::Easy, 10, false),
              (std::vector<BoardRow>{{"ann", 90}, {"Ann", 50}, {"Bo", 45}, {"ANN", 40}}));
}

// The names mix SQL, quotes, the board's own ',' and '|' separators, a placeholder-like "$1", an
// array literal, backslashes and non-ASCII bytes.
TEST_P(ScoreStoreContract, NamesAreStoredAsTheyCameNotAsSql) {
    auto store = open();
    const std::vector<std::string> hostile = {
        "x'); DROP TABLE scores; --", "Zo\xc3\xab \"q\" ,|$1", "NULL", "{a,b}", "back\\slash\\", "\"", "",
    };
    std::vector<StoredPost> posts;
    for (const std::string& name : hostile) posts.push_back({Board::Easy, name, 5, 1});
    add(*store, posts);
    std::vector<BoardRow> stored;
    for (const std::string& name : hostile) stored.push_back({name, 5});
    // All of them share score 5 and time 1; the expected list is in insertion order, so they come
    // back byte for byte in the order they were added.
    EXPECT_EQ(store->everyPost(Board::Easy), stored);
}

// The inner scope destroys the first store, and with it its connection, before the reopen.
TEST_P(ScoreStoreContract, WhatWasCommittedIsThereForTheNextConnection) {
    {
        auto store = open();
        add(*store, {{Board::Hard, "Ann", 300, 1}});
    }
    auto reopened = open();
    EXPECT_EQ(reopened->everyPost(Board::Hard), (std::vector<BoardRow>{{"Ann", 300}}));
}

// Two stores on one database; the reader sees the writer's commit on its next call, so it holds no
// older snapshot between calls.
TEST_P(ScoreStoreContract, AReaderSeesCommitsOfTheWriterWithoutReopening) {
    auto writer = open();
    auto reader = open();
    EXPECT_TRUE(reader->top(Board::Easy, 10, true)->empty());
    add(*writer, {{Board::Easy, "Ann", 9, 1}});
    EXPECT_EQ(reader->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Ann", 9}}));
}

TEST_P(ScoreStoreContract, ABoardThatCannotBeReadIsNoEmptyBoard) {
    auto store = open();
    add(*store, {{Board::Easy, "Ann", 9, 1}});
    // With the best table dropped, the best-per-player read fails and returns nullopt rather than
    // an empty board, while the all-posts read still works.
    ASSERT_TRUE(database_.execute("DROP TABLE best"));
    EXPECT_EQ(store->top(Board::Easy, 10, true), std::nullopt);
    EXPECT_EQ(store->top(Board::Easy, 10, false), (std::vector<BoardRow>{{"Ann", 9}}));
    // Nor is a failed post a stored one.
    std::string error;
    EXPECT_FALSE(store->addAll({{Board::Easy, "Bo", 5, 2}}, error));
    EXPECT_FALSE(error.empty());
    // The failed addAll left no row for Bo among all posts either, so the post was not kept when
    // the update of best failed.
    EXPECT_EQ(store->everyPost(Board::Easy), (std::vector<BoardRow>{{"Ann", 9}}));
}

// Four threads with their own stores each make 25 calls of 2 posts: 4 × 25 × 2 = 200 posts.
TEST_P(ScoreStoreContract, ServicesWritingSideBySideLoseNothing) {
    // Several services behind one proxy: each has its own writer on its own connection.
    std::vector<std::thread> services;
    std::atomic<int> failed{0};
    for (int s = 0; s < 4; ++s) {
        services.emplace_back([&, s] {
            auto store = open();
            for (int i = 0; i < 25; ++i) {
                std::string error;
                // Everybody posts for the same two players, so the best lines are fought over.
                const std::vector<StoredPost> posts = {{Board::Easy, "Ann", 100 * s + i, 1},
                                                       {Board::Easy, i % 2 ? "Bo" : "BO", 1 + i, 1}};
                if (!store->addAll(posts, error)) {
                    ++failed;
                    ADD_FAILURE() << error;
                }
            }
        });
    }
    for (auto& service : services) service.join();
    EXPECT_EQ(failed, 0);
    auto store = open();
    EXPECT_EQ(store->everyPost(Board::Easy).size(), 200u);
    // Ann's best is 100·3 + 24 = 324. For Bo/BO, the highest is 1 + 24 = 25 at i = 24, which is
    // even, so that post is named "BO".
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Ann", 324}, {"BO", 25}}));
}

TEST_P(ScoreStoreContract, RemovingAPlayerTakesEveryPostOfTheirsInAnyCase) {
    auto store = open();
    add(*store, {{Board::Easy, "Ann", 50, 1},
                 {Board::Hard, "ANN", 60, 2},
                 {Board::Easy, "Bo", 40, 3},
                 {Board::Easy, "Anne", 30, 4}});
    std::string error;
    // The match ignores case, so Ann on easy and ANN on hard go, 2 posts in all; Anne is a
    // different name and stays.
    EXPECT_EQ(store->removePlayer("ann", error), 2) << error;
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Bo", 40}, {"Anne", 30}}));
    EXPECT_EQ(store->top(Board::Easy, 10, false), (std::vector<BoardRow>{{"Bo", 40}, {"Anne", 30}}));
    EXPECT_EQ(store->top(Board::Hard, 10, true), (std::vector<BoardRow>{}));
    // A name with no posts removes 0, not an error.
    EXPECT_EQ(store->removePlayer("Zed", error), 0);
    // The name can post again afterwards.
    add(*store, {{Board::Easy, "Ann", 5, 5}});
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Bo", 40}, {"Anne", 30}, {"Ann", 5}}));
}

TEST_P(ScoreStoreContract, RemovingAPostFindsThePlayersBestAgain) {
    auto store = open();
    add(*store, {{Board::Easy, "Ann", 70, 1}, {Board::Easy, "Bo", 70, 2}});
    add(*store, {{Board::Easy, "ann", 70, 3}, {Board::Easy, "Ann", 50, 4}, {Board::Hard, "Ann", 9, 5}});
    std::string error;
    // postsOf matches case-insensitively across both boards. The four posts come in posting order:
    // Ann 70 at time 1, ann 70 at time 3, Ann 50 at time 4, hard Ann 9 at time 5.
    const auto posts = store->postsOf("ANN", error);
    ASSERT_TRUE(posts) << error;
    ASSERT_EQ(posts->size(), 4u);
    EXPECT_EQ((*posts)[0].name, "Ann");
    EXPECT_EQ((*posts)[0].score, 70);
    EXPECT_EQ((*posts)[0].postedAtSeconds, 1);
    EXPECT_EQ((*posts)[1].name, "ann");
    EXPECT_EQ((*posts)[3].board, Board::Hard);
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Ann", 70}, {"Bo", 70}}));

    // Ann's first 70 goes: her other 70, posted after Bo's, is her best now.
    EXPECT_EQ(store->removePost((*posts)[0].id, error), true) << error;
    // Once her time-1 post is gone, ann's 70 at time 3 is later than Bo's 70 at time 2, so Bo
    // moves ahead.
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Bo", 70}, {"ann", 70}}));
    EXPECT_EQ(store->removePost((*posts)[1].id, error), true) << error;
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Bo", 70}, {"Ann", 50}}));
    EXPECT_EQ(store->top(Board::Easy, 10, false), (std::vector<BoardRow>{{"Bo", 70}, {"Ann", 50}}));
    EXPECT_EQ(store->top(Board::Hard, 10, true), (std::vector<BoardRow>{{"Ann", 9}}));
    // Gone is gone: the same id again, or one never given, removes nothing.
    EXPECT_EQ(store->removePost((*posts)[1].id, error), false);
    EXPECT_EQ(store->removePost(987654, error), false);
    // Only the 50 and the hard 9 are left, still in posting order.
    EXPECT_EQ(idsOf(*store, "Ann"), (std::vector<int64_t>{(*posts)[2].id, (*posts)[3].id}));
}

// One run per store kind, with each test name suffixed by kindName.
INSTANTIATE_TEST_SUITE_P(EveryStore, ScoreStoreContract, ::testing::ValuesIn(test::kEveryStoreKind),
                         [](const auto& info) { return test::kindName(info.param); });

// Expects both a missing folder and a text file that is not an SQLite database to fail at open,
// each with a message.
TEST(ScoreStore, AFileThatCannotBeOpenedIsSaid) {
    std::string error;
    EXPECT_EQ(ScoreStore::open("/nonexistent-folder/scores.db", error), nullptr);
    EXPECT_FALSE(error.empty());
    tinselor::testing::TempDir folder;
    const auto notADatabase = folder.file("junk.db");
    std::FILE* file = std::fopen(notADatabase.c_str(), "wb");
    std::fputs("this is not a database, just some text that is long enough to have a header", file);
    std::fclose(file);
    error.clear();
    EXPECT_EQ(ScoreStore::open(notADatabase.string(), error), nullptr);
    EXPECT_FALSE(error.empty());
}

// pg_terminate_backend ends every other session on scores, waiting up to 5000 ms; pg_backend_pid()
// spares the session running the query. The store's next read, and later its next write, must
// connect again by themselves.
TEST(PostgresStore, ASessionTheServerEndedIsMadeAgainAtTheNextCall) {
    test::TestDatabase database(StoreKind::Postgres);
    std::string error;
    auto store = ScoreStore::open(database.location(), error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->addAll({{Board::Easy, "Ann", 5, 1}}, error)) << error;
    const std::string endOtherSessions =
        "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND datname = "
        "'scores'";
    ASSERT_TRUE(database.execute(endOtherSessions));
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Ann", 5}}));
    ASSERT_TRUE(database.execute(endOtherSessions));
    EXPECT_TRUE(store->addAll({{Board::Easy, "Bo", 7, 2}}, error)) << error;
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Bo", 7}, {"Ann", 5}}));
}

// ALTER DATABASE settings apply to sessions started after it, so the store, opened next, starts
// with synchronous_commit off. log_statement 'all' records every statement in the server log.
TEST(PostgresStore, EverySessionCommitsSynchronouslyWhateverTheServersDefault) {
    test::TestDatabase database(StoreKind::Postgres);
    ASSERT_TRUE(database.execute("ALTER DATABASE scores SET synchronous_commit = off"));
    ASSERT_TRUE(database.execute("ALTER DATABASE scores SET log_statement = 'all'"));
    std::string error;
    auto store = ScoreStore::open(database.location(), error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->addAll({{Board::Easy, "Ann", 5, 1}}, error)) << error;
    const std::string log = database.postgres()->serverLog();
    const size_t setting = log.find("statement: SET synchronous_commit = on");
    // The post is one statement, committed as it ends.
    const size_t post = log.find("INSERT INTO scores");
    ASSERT_NE(setting, std::string::npos) << log;
    ASSERT_NE(post, std::string::npos) << log;
    // The SET has to come before the INSERT in the log, so the post committed with synchronous
    // commit on.
    EXPECT_LT(setting, post);
}

// How many times the services listening are told of a change, counted until a marker sent after
// it arrives (nothing is delivered out of commit order); -1 when the marker never comes.
int timesTold(const test::TestDatabase& database, const std::function<void()>& change) {
    PGconn* listener = PQconnectdb(database.location().c_str());
    PQclear(PQexec(listener, "LISTEN tinselor_boards_changed; LISTEN marker"));
    change();
    if (!database.execute("SELECT pg_notify('marker', '')")) return -1;
    int told = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        // Waits up to 100 ms for the socket to be readable, then reads whatever arrived and drains
        // every queued notice.
        pollfd socket{PQsocket(listener), POLLIN, 0};
        ::poll(&socket, 1, 100);
        PQconsumeInput(listener);
        while (PGnotify* notice = PQnotifies(listener)) {
            const bool marker = std::string(notice->relname) == "marker";
            told += marker ? 0 : 1;
            PQfreemem(notice);
            if (marker) {
                PQfinish(listener);
                return told;
            }
        }
    }
    PQfinish(listener);
    return -1;
}

// Opening the store once creates the schema. Its triggers are then replaced with statement-level
// ones that tell of every change, and the store is opened again; one addAll, which writes both
// scores and best, must still be told only once.
TEST(PostgresStore, EachChangeIsToldOnceAlsoInADatabaseMadeBefore) {
    test::TestDatabase database(StoreKind::Postgres);
    std::string error;
    ASSERT_TRUE(ScoreStore::open(database.location(), error)) << error;
    // The tables' triggers as the services made them before their sessions told of their own
    // changes: they told of every change, ours too.
    for (const char* table : {"scores", "best"}) {
        ASSERT_TRUE(database.execute(std::string("DROP TRIGGER boards_changed ON ") + table +
                                     "; CREATE TRIGGER boards_changed AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON " +
                                     table + " FOR EACH STATEMENT EXECUTE FUNCTION tinselor_boards_changed()"));
    }
    auto store = ScoreStore::open(database.location(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(timesTold(database,
                        [&] {
                            ASSERT_TRUE(store->addAll({{Board::Easy, "Ann", 5, 1}}, error)) << error;
                            // Its telling, sent after the commit, is answered by now.
                            store->top(Board::Easy, 10, true);
                        }),
              1);
    // A change made outside any store is told once as well.
    EXPECT_EQ(timesTold(database, [&] { ASSERT_TRUE(database.execute("UPDATE best SET score = 6")); }), 1)
        << "a change made by hand";
}

TEST(ScoreStore, ADatabaseServerThatIsNotThereIsSaid) {
    tinselor::testing::TempDir folder;
    std::string error;
    // The host is an empty scratch folder taken as a socket directory, with no server in it; the
    // error must name that folder.
    EXPECT_EQ(ScoreStore::open("postgresql://tinselor@/scores?host=" + folder.path().string(), error), nullptr);
    EXPECT_NE(error.find(folder.path().string()), std::string::npos) << error;
}

}  // namespace
}  // namespace scores
