#pragma once
#include <memory>
#include <string>

#include "flood_limit.h"
#include "score_database.h"
#include "service_options.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace scores {

// The service on its HTTP server: answers the game's three requests and the web page, logs a
// line per request to `log`.
class ScoreServer {
public:
    explicit ScoreServer(const ServiceOptions& options, std::FILE* log = stdout);
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    // Opens the database and binds the address. The port bound (the one asked for, or any free
    // one for port 0); -1 with `error` said when either failed.
    int open(std::string& error);
    // Serves until stop(); false when the server could not run.
    bool run();
    // From any thread (not from a signal handler).
    void stop();
    bool running() const;

private:
    void answer(const httplib::Request& request, httplib::Response& response);
    void answerPost(const struct ScorePost& post, const std::string& address, httplib::Response& response);
    std::string clientAddress(const httplib::Request& request) const;
    void logLine(const httplib::Request& request, const httplib::Response& response);

    ServiceOptions options_;
    std::FILE* log_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<ScoreDatabase> database_;
    FloodLimit floodLimit_;
    int listener_ = -1;
};

}  // namespace scores
