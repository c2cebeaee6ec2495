// Load on the score service over loopback: many clients at once, each on its own kept-alive
// connection, asking for boards, posting scores, or both mixed. Prints requests a second and the
// 50th and 99th percentile of the time each request took, by kind.
// Usage: service_load_bench [--clients N] [--seconds S]   (at most 256 clients and 30 seconds)
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include "score_server.h"
#include "support/temp_dir.h"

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

// One phase: `clients` threads, each sending requests back to back for `seconds`; a share
// `postShare` of them are posts, the rest reads of one of the two boards.
Figures runPhase(int port, int clients, double seconds, double postShare, int phase) {
    std::vector<Figures> perClient(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            Figures& mine = perClient[static_cast<size_t>(c)];
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937 random(static_cast<unsigned>(c * 7919 + phase));
            std::uniform_real_distribution<double> share(0, 1);
            for (int i = 0; Clock::now() < end; ++i) {
                const bool post = share(random) < postShare;
                const char* board = i % 2 ? "tinselore" : "tinselori";
                const std::string target =
                    post ? "/hiscore/hiscore.php?action=addNew&gameID=" + std::string(board) + "&userID=p" +
                               std::to_string(phase) + "c" + std::to_string(c) + "n" + std::to_string(i) +
                               "&score=" + std::to_string(1 + i % 3000)
                         : "/hiscore/hiscore.php?gameID=" + std::string(board) +
                               "&action=getTop&limit=10&viewmode=ingame&dupes=false&Submit=Submit";
                const auto start = Clock::now();
                const auto answer = client.Get(target.c_str());
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (!answer || answer->status != 200 || (post && answer->body != "1")) {
                    ++mine.failures;
                    continue;
                }
                (post ? mine.postMs : mine.readMs).push_back(ms);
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

void report(const char* name, Figures figures, double seconds) {
    std::printf("%-22s posts/s %8.0f  p50 %6.2f ms  p99 %6.2f ms | reads/s %8.0f  p50 %6.2f ms  p99 %6.2f ms | failed %lld\n",
                name, static_cast<double>(figures.postMs.size()) / seconds, percentile(figures.postMs, 0.50),
                percentile(figures.postMs, 0.99), static_cast<double>(figures.readMs.size()) / seconds,
                percentile(figures.readMs, 0.50), percentile(figures.readMs, 0.99),
                static_cast<long long>(figures.failures));
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 32;
    double seconds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--clients") == 0) clients = std::clamp(std::atoi(argv[i + 1]), 1, 256);
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::clamp(std::atof(argv[i + 1]), 0.5, 30.0);
    }
    tinselor::testing::TempDir folder;
    scores::ServiceOptions options;
    options.port = 0;
    options.db = folder.file("scores.db").string();
    options.postsPerMinute = 0;
    options.threads = clients + 8;
    std::FILE* log = std::fopen("/dev/null", "w");
    scores::ScoreServer server(options, log);
    std::string error;
    const int port = server.open(error);
    if (port < 0) {
        std::fprintf(stderr, "service_load_bench: %s\n", error.c_str());
        return 1;
    }
    std::thread serving([&] { server.run(); });
    while (!server.running()) std::this_thread::yield();

    std::printf("loopback, %d clients on kept-alive connections, %.1f s a phase, %u cores\n", clients, seconds,
                std::thread::hardware_concurrency());
    // Boards with some depth first, so reads are not of an empty table.
    runPhase(port, clients, 0.5, 1.0, 0);
    report("board reads only", runPhase(port, clients, seconds, 0.0, 1), seconds);
    report("posts only", runPhase(port, clients, seconds, 1.0, 2), seconds);
    report("mixed, 1 post in 10", runPhase(port, clients, seconds, 0.1, 3), seconds);

    server.stop();
    serving.join();
    std::fclose(log);
    return 0;
}
