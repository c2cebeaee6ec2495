// The host's maintenance commands, run as the real program beside a service that keeps serving.
#include "admin_commands.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <sstream>

#include "board_text.h"
#include "running_service.h"
#include "score_store.h"
#include "service_process.h"
#include "test_database.h"

namespace scores {
namespace {

using test::runProgram;

using test::easyBoard;
using test::getBody;
using test::postScore;


// The id of the post listed with `score` by list-scores, 0 when there is none.
std::string idListedWith(const std::string& listing, int score) {
    // The listing has one post per line, fields split by tabs: the id first, the name last, and
    // the board and score in between.
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("\ttinselore\t" + std::to_string(score) + "\t") != std::string::npos)
            return line.substr(0, line.find('\t'));
    }
    // "0" is no id the listing holds, so a caller can assert against it.
    return "0";
}

// Each test runs once for every store kind, each run on a database of its own.
class AdminCommands : public ::testing::TestWithParam<test::StoreKind> {
protected:
    test::RunningService startService() { return test::RunningService(test::unthrottledOn(database_.location())); }

    test::TestDatabase database_{GetParam()};
};

TEST_P(AdminCommands, RemoveAPostAndAPlayerWhileTheServiceRuns) {
    auto service = startService();
    const std::string& db = database_.location();
    ASSERT_EQ(postScore(service, "Ann", 50), "1");
    ASSERT_EQ(postScore(service, "ANN", 60), "1");
    ASSERT_EQ(postScore(service, "Bo", 40), "1");
    // The test expects "Ann" and "ANN" to count as one player, so only the best of the two shows,
    // under the name that post was made with.
    ASSERT_EQ(easyBoard(service), inGameBoardText({{"ANN", 60}, {"Bo", 40}}));

    // The lookup by "ann" is expected to list the post made as "Ann" too.
    const auto listed = runProgram({"list-scores", "--db", db, "ann"});
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("\tAnn\n"), std::string::npos) << listed.output;
    const std::string cheat = idListedWith(listed.output, 60);
    ASSERT_NE(cheat, "0") << listed.output;

    // The service hears of what the command changed (on PostgreSQL, told by the server).
    const auto board = [&service] { return easyBoard(service); };
    // With the 60 gone, the player's best on the board is found again among the posts left, so
    // Ann's 50 returns. readUntil asks again until the board shows it.
    const auto removedScore = runProgram({"remove-score", "--db", db, cheat});
    EXPECT_EQ(removedScore.status, 0) << removedScore.output;
    const std::string withoutTheCheat = inGameBoardText({{"Ann", 50}, {"Bo", 40}});
    EXPECT_EQ(test::readUntil(board, withoutTheCheat), withoutTheCheat);

    // Only one post is left for the name by now, and the lookup ignores case, as "aNN" shows.
    const auto removedName = runProgram({"remove-name", "--db", db, "aNN"});
    EXPECT_EQ(removedName.status, 0) << removedName.output;
    EXPECT_NE(removedName.output.find("removed 1 posts"), std::string::npos) << removedName.output;
    const std::string withoutThePlayer = inGameBoardText({{"Bo", 40}});
    EXPECT_EQ(test::readUntil(board, withoutThePlayer), withoutThePlayer);
    // The service goes on taking posts, for that name too.
    EXPECT_EQ(postScore(service, "Ann", 30), "1");
    EXPECT_EQ(easyBoard(service), inGameBoardText({{"Bo", 40}, {"Ann", 30}}));
}

TEST_P(AdminCommands, WhatCannotBeDoneIsSaidWithAStatusOtherThanZero) {
    const std::string& db = database_.location();
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // 3 means nothing matched the name or the id; 2 means the arguments are wrong: an id that is
    // not a number, no "--db" before the location, no name, or two names.
    const Case cases[] = {
        {{"remove-name", "--db", db, "Nobody"}, 3}, {{"remove-score", "--db", db, "424242"}, 3},
        {{"remove-score", "--db", db, "12abc"}, 2}, {{"remove-score", db, "1"}, 2},
        {{"remove-name", "--db", db}, 2},           {{"remove-name", "--db", db, "Ann", "Bo"}, 2},
    };
    for (const Case& c : cases) {
        const auto run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << " " << c.arguments.back() << ": " << run.output;
        // Every failure must also say something about why.
        EXPECT_FALSE(run.output.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStore, AdminCommands, ::testing::ValuesIn(test::kEveryStoreKind),
                         [](const auto& info) { return test::kindName(info.param); });

// SQLite only: four clients post names that are all different, while the backup runs beside the
// service.
TEST(Backup, FinishesUnderSteadyPostsWithEveryPostAnsweredBeforeItAndRestores) {
    tinselor::testing::TempDir folder;
    ServiceOptions options;
    options.db = folder.file("scores.db").string();
    options.postsPerMinute = 0;
    auto service = std::make_unique<test::RunningService>(options);

    std::mutex lock;
    std::set<std::string> acknowledged;
    std::atomic<bool> done{false};
    std::vector<std::thread> posters;
    for (int c = 0; c < 4; ++c) {
        posters.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", service->port());
            for (int i = 0; !done; ++i) {
                const std::string name = "c" + std::to_string(c) + "n" + std::to_string(i);
                const auto answer = client.Get(
                    ("/hiscore/hiscore.php?action=addNew&gameID=tinselori&userID=" + name + "&score=9").c_str());
                if (answer && answer->body == "1") {
                    std::lock_guard<std::mutex> hold(lock);
                    acknowledged.insert(name);
                }
            }
        });
    }
    // 200 posts answered before the backup gives it a board worth copying.
    const auto enough = [&] {
        std::lock_guard<std::mutex> hold(lock);
        return acknowledged.size() >= 200;
    };
    while (!enough()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::set<std::string> before;
    {
        std::lock_guard<std::mutex> hold(lock);
        before = acknowledged;
    }
    const std::string copy = folder.file("backup.db").string();
    const auto backup = runProgram({"backup", "--db", options.db, copy});
    // Read once the backup has returned; the clients are still posting, so any growth beyond
    // `before` was answered during the backup.
    size_t duringAndBefore = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        duringAndBefore = acknowledged.size();
    }
    done = true;
    for (auto& poster : posters) poster.join();
    ASSERT_EQ(backup.status, 0) << backup.output;
    EXPECT_GT(duringAndBefore, before.size()) << "no post was answered while the backup ran";

    std::string error;
    auto copied = ScoreStore::open(copy, error);
    ASSERT_TRUE(copied) << error;
    std::set<std::string> held;
    for (const BoardRow& row : copied->everyPost(Board::Hard)) held.insert(row.name);
    // Each post answered before the backup began must be in the copy.
    for (const std::string& name : before) EXPECT_TRUE(held.count(name)) << name << " was answered before the backup";
    // Read before the copy is closed, to compare with what the restored service answers.
    const auto backedUpBoard = copied->top(Board::Hard, 10, false);
    ASSERT_TRUE(backedUpBoard);
    copied.reset();

    // Restoring is starting a service on the copy.
    service.reset();
    options.db = copy;
    test::RunningService restored(options);
    EXPECT_EQ(getBody(restored, "/hiscore/hiscore.php?gameID=tinselori&action=getTop&limit=10&viewmode=ingame"),
              inGameBoardText(*backedUpBoard));
}

// A PostgreSQL location is refused with status 2 and a pointer to pg_dump, and its password must
// not appear in what is printed.
TEST(Backup, OfAPostgresDatabaseIsLeftToPgDump) {
    const auto run = runProgram({"backup", "--db", "postgresql://scores:hunter2@/scores?host=/nowhere", "out.sql"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("pg_dump"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("hunter2"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace scores
