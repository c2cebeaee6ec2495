#pragma once
#include <future>
#include <string>
#include <thread>

#include "board_cache.h"

struct pg_conn;

namespace scores {

// Hears, on a PostgreSQL connection of its own, every change to the boards that the database
// tells of (see kBoardsChangedChannel), whoever made it, and tells the cache. While it cannot
// hear them (not yet connected, or the connection lost) the cache keeps nothing; it connects
// again every second meanwhile, and says on stderr when it lost and found the server again.
class BoardChangeListener {
public:
    // Starts listening on a thread of its own; returns once it listens, its first try failed,
    // or a second passed.
    BoardChangeListener(std::string url, BoardCache& cache);
    // Stops at once, even while connecting.
    ~BoardChangeListener();
    BoardChangeListener(const BoardChangeListener&) = delete;
    BoardChangeListener& operator=(const BoardChangeListener&) = delete;

private:
    void run();
    // A connection listening on the channel, or nullptr (the reason in `error`) when it could
    // not be made or the listener is stopping.
    pg_conn* listen(std::string& error);
    // Tells the cache of every change until the connection fails or the listener stops.
    void hear(pg_conn* connection, std::string& error);
    // Waits until `socket` has something for `events` or `milliseconds` pass; false once the
    // listener is told to stop.
    bool await(int socket, short events, int milliseconds);

    const std::string url_;
    BoardCache& cache_;
    int stopFd_;
    std::promise<void> firstTry_;
    std::thread thread_;
};

}  // namespace scores
