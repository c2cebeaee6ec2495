// The promise behind every "1": the real program is killed with SIGKILL at random moments while
// many clients post, and every post that was answered "1" is in the database afterwards.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "score_store.h"
#include "support/temp_dir.h"

namespace scores {
namespace {

// The program on a free loopback port, started with fork and exec; the port is read from the
// line it prints once it listens.
class ServiceProcess {
public:
    explicit ServiceProcess(const std::string& db) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(TINSELOR_SCORES_PROGRAM, TINSELOR_SCORES_PROGRAM, "--port", "0", "--db", db.c_str(),
                    "--posts-per-minute", "0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        output_ = ::fdopen(out[0], "r");
        char line[512];
        while (std::fgets(line, sizeof line, output_)) {
            const char* at = std::strstr(line, " port ");
            if (at) {
                port_ = std::atoi(at + 6);
                break;
            }
        }
        // The rest of the log is drained on a thread, so that a chatty service never blocks on it.
        drainer_ = std::thread([this] {
            char rest[4096];
            while (std::fgets(rest, sizeof rest, output_)) {
            }
        });
    }

    ~ServiceProcess() {
        kill();
        // Closing the read end after the child is gone: it never blocks on a full pipe meanwhile.
        std::fclose(output_);
    }

    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        if (drainer_.joinable()) drainer_.join();
    }

    // SIGTERM, then the exit status once it has ended by itself.
    int terminate() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (drainer_.joinable()) drainer_.join();
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::FILE* output_ = nullptr;
    std::thread drainer_;
};

TEST(KillDurability, EveryPostAnsweredOneSurvivesSigkill) {
    tinselor::testing::TempDir folder;
    const std::string db = folder.file("scores.db").string();
    std::mt19937 random(std::random_device{}());
    std::mutex lock;
    std::set<std::string> acknowledged;
    int kills = 0;

    for (int round = 0; round < 6 || acknowledged.size() < 300; ++round) {
        ASSERT_LT(round, 40) << "too few posts were answered; is the disk very slow?";
        ServiceProcess service(db);
        ASSERT_GT(service.port(), 0) << "the service did not start";
        std::atomic<bool> dead{false};
        std::vector<std::thread> clients;
        for (int c = 0; c < 8; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", service.port());
                client.set_connection_timeout(2);
                client.set_read_timeout(2);
                for (int i = 0; !dead; ++i) {
                    const std::string name =
                        "r" + std::to_string(round) + "c" + std::to_string(c) + "n" + std::to_string(i);
                    const auto answer = client.Get(
                        ("/hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=" + name + "&score=5").c_str());
                    if (answer && answer->status == 200 && answer->body == "1") {
                        std::lock_guard<std::mutex> hold(lock);
                        acknowledged.insert(name);
                    }
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 400)(random)));
        service.kill();
        ++kills;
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
    auto store = ScoreStore::open(db, error);
    ASSERT_TRUE(store) << error;
    std::set<std::string> stored;
    for (const BoardRow& row : store->everyPost(Board::Easy)) stored.insert(row.name);
    std::vector<std::string> lost;
    for (const std::string& name : acknowledged) {
        if (!stored.count(name)) lost.push_back(name);
    }
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << acknowledged.size() << " acknowledged posts lost, such as "
                              << lost.front();
    EXPECT_GE(kills, 6);
    std::printf("%zu posts answered 1 over %d kills, %zu stored, %zu of those answered lost\n", acknowledged.size(),
                kills, stored.size(), lost.size());
}

TEST(KillDurability, SigtermEndsTheServiceCleanlyWithWhatItStored) {
    tinselor::testing::TempDir folder;
    const std::string db = folder.file("scores.db").string();
    ServiceProcess service(db);
    ASSERT_GT(service.port(), 0);
    httplib::Client client("127.0.0.1", service.port());
    const auto answer = client.Get("/hiscore/hiscore.php?action=addNew&gameID=tinselori&userID=Ann&score=40");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "1");
    EXPECT_EQ(service.terminate(), 0);
    std::string error;
    auto store = ScoreStore::open(db, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->everyPost(Board::Hard), (std::vector<BoardRow>{{"Ann", 40}}));
}

}  // namespace
}  // namespace scores
