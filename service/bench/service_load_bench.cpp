// Load on the score service over loopback: many clients at once, each on its own kept-alive
// connection, asking for boards, posting scores, or both at set rates. Prints requests a second
// and the 50th and 99th percentile of the time each request took, by kind, for the service on
// an SQLite file and on a PostgreSQL database (a throwaway cluster syncing to the same disk),
// each phase run on one and then the other. The disk's own sync time, measured in the same run,
// is the anchor for posts: each post waits for one.
// Usage: service_load_bench [--clients N] [--seconds S]   (at most 256 clients and 30 seconds)
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "score_server.h"
#include "support/temp_dir.h"
#include "throwaway_postgres.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    std::vector<double> postMs, readMs;
    int64_t failures = 0;
};

double percentile(std::vector<double>& times, double fraction) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, static_cast<size_t>(fraction * static_cast<double>(times.size())))];
}

// One phase of `seconds`: `readers` clients read one of the two boards and `posters` clients
// post. A rate of 0 sends back to back; otherwise the clients of that kind together send that
// many a second, each on its own schedule (a client that falls behind catches up at once, and
// its time is counted from the moment it sent).
struct Phase {
    int readers = 0;
    int posters = 0;
    double readRate = 0;
    double postRate = 0;
};

Figures runPhase(int port, const Phase& phase, double seconds, int number) {
    const int clients = phase.readers + phase.posters;
    std::vector<Figures> perClient(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            Figures& mine = perClient[static_cast<size_t>(c)];
            const bool poster = c >= phase.readers;
            const int ofKind = poster ? phase.posters : phase.readers;
            const int place = poster ? c - phase.readers : c;
            const double rate = poster ? phase.postRate : phase.readRate;
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // Paced clients start spread over one interval, so that their requests do not come in bursts.
            const auto interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(rate > 0 ? ofKind / rate : 0));
            auto due = start + interval * place / ofKind;
            for (int i = 0; Clock::now() < end; ++i) {
                if (rate > 0) {
                    std::this_thread::sleep_until(due);
                    due += interval;
                }
                const char* board = i % 2 ? "tinselore" : "tinselori";
                const std::string target =
                    poster ? "/hiscore/hiscore.php?action=addNew&gameID=" + std::string(board) + "&userID=p" +
                                 std::to_string(number) + "c" + std::to_string(c) + "n" + std::to_string(i) +
                                 "&score=" + std::to_string(1 + i % 3000)
                           : "/hiscore/hiscore.php?gameID=" + std::string(board) +
                                 "&action=getTop&limit=10&viewmode=ingame&dupes=false&Submit=Submit";
                const auto sent = Clock::now();
                const auto answer = client.Get(target.c_str());
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                if (!answer || answer->status != 200 || (poster && answer->body != "1")) {
                    ++mine.failures;
                    continue;
                }
                (poster ? mine.postMs : mine.readMs).push_back(ms);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    Figures all;
    for (Figures& f : perClient) {
        all.postMs.insert(all.postMs.end(), f.postMs.begin(), f.postMs.end());
        all.readMs.insert(all.readMs.end(), f.readMs.begin(), f.readMs.end());
        all.failures += f.failures;
    }
    return all;
}

void report(const char* name, const char* store, Figures figures, double seconds) {
    std::printf(
        "%-26s %-8s posts/s %7.0f  p50 %6.2f ms  p99 %6.2f ms | reads/s %7.0f  p50 %6.2f ms  p99 %6.2f ms | failed "
        "%lld\n",
        name, store, static_cast<double>(figures.postMs.size()) / seconds, percentile(figures.postMs, 0.50),
        percentile(figures.postMs, 0.99), static_cast<double>(figures.readMs.size()) / seconds,
        percentile(figures.readMs, 0.50), percentile(figures.readMs, 0.99), static_cast<long long>(figures.failures));
}

// The anchor: how long the disk under the databases takes to sync a small write, as a commit does.
void reportDiskSync(const std::filesystem::path& folder) {
    const std::string path = (folder / "sync-probe").string();
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::vector<double> ms;
    const char page[4096] = {};
    for (int i = 0; i < 200 && file >= 0; ++i) {
        const auto start = Clock::now();
        if (::pwrite(file, page, sizeof page, 0) != static_cast<ssize_t>(sizeof page) || ::fdatasync(file) != 0) break;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (file >= 0) ::close(file);
    std::printf("anchor: the disk's own 4 KiB write + fdatasync, %zu times: p50 %.2f ms, p99 %.2f ms\n", ms.size(),
                percentile(ms, 0.50), percentile(ms, 0.99));
}

void reportLoad(const char* when) {
    double load[3] = {};
    if (::getloadavg(load, 3) == 3) std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

// The real service on a free loopback port, serving `db` until it goes.
class Service {
public:
    Service(const std::string& db, int threads) {
        options_.port = 0;
        options_.db = db;
        options_.postsPerMinute = 0;
        options_.threads = threads;
        server_ = std::make_unique<scores::ScoreServer>(options_, log_);
        std::string error;
        port_ = server_->open(error);
        if (port_ < 0) throw std::runtime_error(error);
        serving_ = std::thread([this] { server_->run(); });
        while (!server_->running()) std::this_thread::yield();
    }
    ~Service() {
        server_->stop();
        serving_.join();
        std::fclose(log_);
    }
    int port() const { return port_; }

private:
    scores::ServiceOptions options_;
    std::FILE* log_ = std::fopen("/dev/null", "w");
    std::unique_ptr<scores::ScoreServer> server_;
    int port_ = -1;
    std::thread serving_;
};

}  // namespace

int main(int argc, char** argv) {
    int clients = 32;
    double seconds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--clients") == 0) clients = std::clamp(std::atoi(argv[i + 1]), 1, 256);
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::clamp(std::atof(argv[i + 1]), 0.5, 30.0);
    }
    tinselor::testing::TempDir folder;
    try {
        scores::test::ThrowawayPostgres cluster(scores::test::ThrowawayPostgres::Durability::SyncedToDisk);
        struct Contender {
            const char* name;
            std::unique_ptr<Service> service;
        };
        Contender contenders[] = {
            {"sqlite", std::make_unique<Service>(folder.file("scores.db").string(), clients + 8)},
            {"postgres", std::make_unique<Service>(cluster.newDatabase("scores"), clients + 8)},
        };

        std::printf("loopback, %d clients on kept-alive connections, %.1f s a phase, %u cores\n", clients, seconds,
                    std::thread::hardware_concurrency());
        reportLoad("at the start");
        reportDiskSync(folder.path());
        // Boards with some depth first, so reads are not of an empty table.
        for (Contender& c : contenders) runPhase(c.service->port(), {0, clients, 0, 0}, 0.5, 0);
        const int half = std::max(1, clients / 2);
        const std::pair<const char*, Phase> phases[] = {
            {"board reads flat out", {clients, 0, 0, 0}},
            {"posts flat out", {0, clients, 0, 0}},
            {"10000 reads + 1000 posts/s", {half, half, 10'000, 1000}},
            {"5000 reads + 500 posts/s", {half, half, 5000, 500}},
            {"one poster flat out", {0, 1, 0, 0}},
        };
        int number = 1;
        for (const auto& [name, phase] : phases) {
            for (Contender& c : contenders)
                report(name, c.name, runPhase(c.service->port(), phase, seconds, number++), seconds);
        }
        reportDiskSync(folder.path());
        reportLoad("at the end");
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "service_load_bench: %s\n", failed.what());
        return 1;
    }
    return 0;
}
