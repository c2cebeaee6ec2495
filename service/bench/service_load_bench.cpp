// Load on the score service over loopback: many clients at once, each on its own kept-alive
// connection, asking for boards, posting scores, or both at
// set rates. Prints requests a second and the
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

void report(const char* name, Figures figures, double seconds) {
    std::printf(
        "%-26s posts/s %8.0f  p50 %6.2f ms  p99 %6.2f ms | reads/s %8.0f  p50 %6.2f ms  p99 %6.2f ms | failed %lld\n",
        name, static_cast<double>(figures.postMs.size()) / seconds, percentile(figures.postMs, 0.50),
        percentile(figures.postMs, 0.99), static_cast<double>(figures.readMs.size()) / seconds,
        percentile(figures.readMs, 0.50), percentile(figures.readMs, 0.99), static_cast<long long>(figures.failures));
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
    runPhase(port, {0, clients, 0, 0}, 0.5, 0);
    const int half = std::max(1, clients / 2);
    report("board reads flat out", runPhase(port, {clients, 0, 0, 0}, seconds, 1), seconds);
    report("posts flat out", runPhase(port, {0, clients, 0, 0}, seconds, 2), seconds);
    report("10000 reads + 1000 posts/s", runPhase(port, {half, half, 10'000, 1000}, seconds, 3), seconds);
    report("5000 reads + 500 posts/s", runPhase(port, {half, half, 5000, 500}, seconds, 4), seconds);

    server.stop();
    serving.join();
    std::fclose(log);
    return 0;
}
