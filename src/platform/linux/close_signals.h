#pragma once
#include <functional>
#include <thread>

namespace tinselor {

// SIGTERM, SIGINT and SIGHUP (the terminal closed) end the game the way closing its window does:
// in order, on the game thread. No game code runs in a signal handler; a watcher thread takes
// the signals and asks for the close. A second signal ends the process at once, for a game that
// cannot answer: what it must keep is on disk all along.
class CloseSignals {
public:
    // Must run on the main thread before any other thread starts: threads inherit the block, so
    // the signals reach only the watcher.
    static void blockInThisAndLaterThreads();

    // `requestClose` runs on the watcher thread, at the first signal.
    explicit CloseSignals(std::function<void()> requestClose);
    ~CloseSignals();
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;

private:
    void watch();

    std::function<void()> requestClose_;
    int signalFd_ = -1;
    int stopFd_ = -1;
    std::thread watcher_;
};

}  // namespace tinselor
