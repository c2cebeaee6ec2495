#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "admin_commands.h"
#include "score_server.h"
#include "store_location.h"

// The scores service: a thin main around ScoreServer. SIGTERM and SIGINT are taken by a thread
// of their own with sigwait, so that stopping the server is an ordinary call and not something
// done inside a signal handler.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto status = scores::runAdminCommand(arguments, stdout, stderr)) return *status;
    std::string error;
    const auto options = scores::parseOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "tinselor-scores: %s\n\n%s%s", error.c_str(), scores::kUsage, scores::kAdminUsage);
        return 2;
    }
    if (options->help) {
        std::printf("%s%s", scores::kUsage, scores::kAdminUsage);
        return 0;
    }

    // Blocked before any thread starts, so every thread inherits the mask and only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away mid-answer must not end the service.
    signal(SIGPIPE, SIG_IGN);

    scores::ScoreServer server(*options);
    const int port = server.open(error);
    if (port < 0) {
        std::fprintf(stderr, "tinselor-scores: %s\n", error.c_str());
        return 1;
    }
    std::printf("tinselor-scores: listening on %s port %d, database %s\n", options->bind.c_str(), port,
                scores::maskedLocation(options->db).c_str());
    std::fflush(stdout);

    std::atomic<bool> finished{false};
    std::thread stopper([&server, &finished, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A stop asked for before the server listens would be lost.
        while (!server.running() && !finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
    });
    const bool served = server.run();
    finished = true;
    if (!served) {
        // The stopper still waits: wake it so that it can end.
        pthread_kill(stopper.native_handle(), SIGTERM);
    }
    stopper.join();
    std::printf("tinselor-scores: stopped\n");
    return served ? 0 : 1;
}
