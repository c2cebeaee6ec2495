#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "admin_commands.h"
#include "score_server.h"
#include "store_location.h"

namespace {

// Every connection is a file: take all the open files the host allows, not the small default.
void raiseOpenFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

// The browser build is installed as a folder "web" beside the program.
std::string playFolderBesideProgram() {
    std::error_code error;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "web";
    return !error && std::filesystem::is_directory(folder, error) ? folder.string() : "";
}

}  // namespace

// The scores service: a thin main around ScoreServer. SIGTERM and SIGINT are taken by a thread
// of their own with sigwait, so that stopping the server is an ordinary call and not something
// done inside a signal handler.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto status = scores::runAdminCommand(arguments, stdout, stderr)) return *status;
    std::string error;
    auto options = scores::parseOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "tinselor-scores: %s\n\n%s%s", error.c_str(), scores::kUsage, scores::kAdminUsage);
        return 2;
    }
    if (options->help) {
        std::printf("%s%s", scores::kUsage, scores::kAdminUsage);
        return 0;
    }
    if (options->playDir.empty()) options->playDir = playFolderBesideProgram();
    raiseOpenFileLimit();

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
    server.note("tinselor-scores: listening on " + options->bind + " port " + std::to_string(port) + ", database " +
                scores::maskedLocation(options->db) +
                (options->playDir.empty() ? "" : ", /play from " + options->playDir));

    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    server.run();
    stopper.join();
    server.note("tinselor-scores: stopped");
    return 0;
}
