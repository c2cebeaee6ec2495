#pragma once
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "connection_limit.h"
#include "flood_limit.h"
#include "play_folder.h"
#include "request_log.h"
#include "score_database.h"
#include "service_metrics.h"
#include "service_options.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace scores {

struct Exchange;

// The service on its HTTP server (libmicrohttpd, a few threads each with its own epoll loop):
// answers the game's three requests, the web page, the browser build under /play, /healthz
// and /metrics, and logs a line per request. No connection holds a thread while it idles or
// trickles in, and a post waits for its commit with its connection set aside, so that slow or
// idle clients cost a few kilobytes each and never time from the others.
class ScoreServer {
public:
    explicit ScoreServer(const ServiceOptions& options, std::FILE* log = stdout);
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    // Opens the database, binds the address and starts serving. The port bound (the one asked
    // for, or any free one for port 0); -1 with `error` said when any of it failed.
    int open(std::string& error);
    // Returns once stop() has been called; false when the server never started.
    bool run();
    // From any thread (not from a signal handler): stops taking connections, lets the posts
    // under way finish, then closes every connection.
    void stop();
    bool running() const;

    // A line of the service's own in the request log.
    void note(std::string_view line);

    // The most header lines, and bytes of them, a request may have.
    static constexpr int kMostHeaderLines = 100;
    static constexpr size_t kMostHeaderBytes = 8192;
    static constexpr size_t kLongestTarget = 8192;

private:
    friend struct ServerCallbacks;

    int answer(MHD_Connection* connection, std::string_view method, Exchange& exchange);
    int answerPost(MHD_Connection* connection, const struct ScorePost& post, Exchange& exchange);
    int answerPlayFile(MHD_Connection* connection, std::string_view path, Exchange& exchange);
    int answerHealth(MHD_Connection* connection, Exchange& exchange);
    void finished(Exchange& exchange, int termination);

    ServiceOptions options_;
    RequestLog log_;
    PlayFolder playFolder_;
    ServiceMetrics metrics_;
    ConnectionLimit connections_;
    FloodLimit floodLimit_;
    std::unique_ptr<ScoreDatabase> database_;
    MHD_Daemon* daemon_ = nullptr;
    int listener_ = -1;

    // Posts whose connections wait, set aside, for their commit; the daemon may stop only once
    // none does.
    mutable std::mutex state_;
    std::condition_variable changed_;
    int postsInFlight_ = 0;
    bool stopping_ = false;
    bool stopped_ = false;
};

}  // namespace scores
