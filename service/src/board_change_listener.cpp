#include "board_change_listener.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "postgres_store.h"
#include "store_location.h"

namespace scores {
namespace {

constexpr int kRetryMs = 1000;
constexpr std::chrono::seconds kConnectTimeout{10};
constexpr std::chrono::seconds kFirstTryWait{1};

std::string errorOf(pg_conn* connection) {
    std::string message = connection ? PQerrorMessage(connection) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message.empty() ? "the connection was lost" : message;
}

}  // namespace

BoardChangeListener::BoardChangeListener(std::string url, BoardCache& cache)
    : url_(std::move(url)), cache_(cache), stopFd_(::eventfd(0, EFD_CLOEXEC)), thread_([this] { run(); }) {
    // Boards read meanwhile are not kept: waiting a moment lets the service start as it will go on.
    firstTry_.get_future().wait_for(kFirstTryWait);
}

BoardChangeListener::~BoardChangeListener() {
    const uint64_t one = 1;
    if (::write(stopFd_, &one, sizeof one) != sizeof one) std::perror("tinselor-scores: cannot stop the listener");
    thread_.join();
    ::close(stopFd_);
}

bool BoardChangeListener::await(int socket, short events, int milliseconds) {
    pollfd watched[] = {{stopFd_, POLLIN, 0}, {socket, events, 0}};
    ::poll(watched, socket >= 0 ? 2 : 1, milliseconds);
    return (watched[0].revents & POLLIN) == 0;
}

pg_conn* BoardChangeListener::listen(std::string& error) {
    // Connecting step by step, so that stopping never waits for a server that does not answer;
    // the step-by-step way has no time-out of its own.
    const auto deadline = std::chrono::steady_clock::now() + kConnectTimeout;
    pg_conn* connection = connectToPostgres(url_, false);
    auto state = PQstatus(connection) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    const auto giveUp = [&](std::string why) -> pg_conn* {
        error = std::move(why);
        PQfinish(connection);
        return nullptr;
    };
    while (state != PGRES_POLLING_OK) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (state == PGRES_POLLING_FAILED) return giveUp(errorOf(connection));
        if (left.count() <= 0) return giveUp("the server did not answer in time");
        const short wanted = state == PGRES_POLLING_READING ? POLLIN : POLLOUT;
        if (!await(PQsocket(connection), wanted, static_cast<int>(left.count()))) return giveUp("");
        state = PQconnectPoll(connection);
    }
    // Each service tells of its own posts just after their commit; one that ended in between left
    // the others' kept boards out of date. Its successor tells them to read theirs again.
    tellOfAChange(connection);
    const std::string listen = "LISTEN " + std::string(kBoardsChangedChannel);
    PGresult* listening = PQexec(connection, listen.c_str());
    const bool ok = PQresultStatus(listening) == PGRES_COMMAND_OK;
    PQclear(listening);
    return ok ? connection : giveUp(errorOf(connection));
}

void BoardChangeListener::hear(pg_conn* connection, std::string& error) {
    while (await(PQsocket(connection), POLLIN, -1)) {
        if (!PQconsumeInput(connection)) {
            error = errorOf(connection);
            return;
        }
        bool changed = false;
        while (PGnotify* notice = PQnotifies(connection)) {
            changed = true;
            PQfreemem(notice);
        }
        if (changed) cache_.changed();
    }
}

void BoardChangeListener::run() {
    bool lost = false;
    bool tried = false;
    do {
        std::string error;
        pg_conn* connection = listen(error);
        // What was kept before missed whatever changed while nobody listened: it is dropped.
        if (connection) cache_.hearing(true);
        if (!std::exchange(tried, true)) firstTry_.set_value();
        if (connection) {
            if (lost) std::fprintf(stderr, "tinselor-scores: hearing board changes again\n");
            lost = false;
            hear(connection, error);
            cache_.hearing(false);
            PQfinish(connection);
        }
        if (!lost && !error.empty()) {
            std::fprintf(stderr,
                         "tinselor-scores: cannot hear board changes from %s (%s): boards are read from the database "
                         "each time until it can\n",
                         maskedLocation(url_).c_str(), error.c_str());
            lost = true;
        }
    } while (await(-1, 0, kRetryMs));
}

}  // namespace scores
