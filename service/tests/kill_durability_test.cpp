// The promise behind every "1": the real program is killed with SIGKILL at random moments while
// many clients post, and every post that was answered "1" is in the database afterwards, in an
// SQLite file and in a PostgreSQL database alike.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>
#include <set>

#include "score_store.h"
#include "service_process.h"
#include "test_database.h"

namespace scores {
namespace {

using test::ServiceProcess;

class KillDurability : public ::testing::TestWithParam<test::StoreKind> {
protected:
    // Each instance of the suite owns a TestDatabase of the kind it was given, and its location is
    // handed to every service process.
    test::TestDatabase database_{GetParam()};
};

TEST_P(KillDurability, EveryPostAnsweredOneSurvivesSigkill) {
    const std::string& db = database_.location();
    // Seeded from the random device, so the kill moments differ from run to run.
    std::mt19937 random(std::random_device{}());
    std::mutex lock;
    std::set<std::string> acknowledged;
    int kills = 0;

    // At least six rounds, and more until 300 posts have been answered "1"; the assertion below
    // stops the loop after 40 rounds.
    for (int round = 0; round < 6 || acknowledged.size() < 300; ++round) {
        ASSERT_LT(round, 40) << "too few posts were answered; is the disk very slow?";
        // Each round starts a new process on the same database, so every round after the first
        // opens whatever the previous kill left behind.
        ServiceProcess service(db);
        ASSERT_GT(service.port(), 0) << "the service did not start";
        std::atomic<bool> dead{false};
        std::vector<std::thread> clients;
        for (int c = 0; c < 8; ++c) {
            // Each name joins round, client and index, so it is unique across the whole test and
            // can be looked up afterwards.
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", service.port());
                client.set_connection_timeout(2);
                client.set_read_timeout(2);
                // The loop checks dead before each post; the two-second timeouts bound how long a
                // request to the killed process can hold a client.
                for (int i = 0; !dead; ++i) {
                    const std::string name =
                        "r" + std::to_string(round) + "c" + std::to_string(c) + "n" + std::to_string(i);
                    const auto answer = client.Get(
                        ("/hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=" + name + "&score=5").c_str());
                    // Only a 200 whose body is "1" is recorded, since that answer is the promise
                    // under test; failed or timed-out posts prove nothing either way.
                    if (answer && answer->status == 200 && answer->body == "1") {
                        std::lock_guard<std::mutex> hold(lock);
                        acknowledged.insert(name);
                    }
                }
            });
        }
        // A random wait of 30 to 400 ms, so the kill lands at varying points in the service's
        // work.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 400)(random)));
        service.kill();
        ++kills;
        // dead is set only after the kill, so requests sent in between fail and are never recorded
        // as acknowledged.
        dead = true;
        for (auto& client : clients) client.join();
    }

    // A fresh start recovers the database after the last kill and serves what is in it.
    ServiceProcess restarted(db);
    ASSERT_GT(restarted.port(), 0);
    httplib::Client client("127.0.0.1", restarted.port());
    const auto board = client.Get("/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->status, 200);
    restarted.kill();

    std::string error;
    // Opened directly with no service running, so the check reads only what reached the database.
    auto store = ScoreStore::open(db, error);
    ASSERT_TRUE(store) << error;
    std::set<std::string> stored;
    // Every post named the easy board, so the easy board's names are all the check needs.
    for (const BoardRow& row : store->everyPost(Board::Easy)) stored.insert(row.name);
    std::vector<std::string> lost;
    for (const std::string& name : acknowledged) {
        if (!stored.count(name)) lost.push_back(name);
    }
    // gtest evaluates this message only when the expectation fails, that is when lost is not
    // empty, so lost.front() always has an element.
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << acknowledged.size() << " acknowledged posts lost, such as "
                              << lost.front();
    EXPECT_GE(kills, 6);
    std::printf("%zu posts answered 1 over %d kills, %zu stored, %zu of those answered lost\n", acknowledged.size(),
                kills, stored.size(), lost.size());
}

TEST_P(KillDurability, SigtermEndsTheServiceCleanlyWithWhatItStored) {
    const std::string& db = database_.location();
    ServiceProcess service(db);
    ASSERT_GT(service.port(), 0);
    httplib::Client client("127.0.0.1", service.port());
    const auto answer = client.Get("/hiscore/hiscore.php?action=addNew&gameID=tinselori&userID=Ann&score=40");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "1");
    // SIGTERM must end the process with exit status 0, and the answered post must already be
    // stored.
    EXPECT_EQ(service.terminate(), 0);
    std::string error;
    auto store = ScoreStore::open(db, error);
    ASSERT_TRUE(store) << error;
    // tinselori is the hard board, so the single post must be its only row.
    EXPECT_EQ(store->everyPost(Board::Hard), (std::vector<BoardRow>{{"Ann", 40}}));
}

// Each instance's name ends in the store kind's name, taken from kindName.
INSTANTIATE_TEST_SUITE_P(EveryStore, KillDurability, ::testing::ValuesIn(test::kEveryStoreKind),
                         [](const auto& info) { return test::kindName(info.param); });

TEST(ServiceLog, APostgresPasswordIsNeverShown) {
    test::TestDatabase database(test::StoreKind::Postgres);
    // The throwaway cluster trusts local connections, so any password gets in.
    ServiceProcess service(database.postgres()->url("scores", "tinselor:hunter2-secret"));
    ASSERT_GT(service.port(), 0);
    // The startup announcement must not contain the password from the URL, but must still show the
    // user name with the password replaced by stars.
    EXPECT_EQ(service.announcement().find("hunter2-secret"), std::string::npos) << service.announcement();
    EXPECT_NE(service.announcement().find("tinselor:***@"), std::string::npos) << service.announcement();
}

}  // namespace
}  // namespace scores
