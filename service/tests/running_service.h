#pragma once
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "score_server.h"
#include "support/temp_dir.h"

namespace scores::test {

// The service on a free loopback port in this process, with its database and log in a scratch
// folder; stopped and gone with the object.
class RunningService {
public:
    explicit RunningService(ServiceOptions options = {}) {
        options.port = 0;
        options.bind = "127.0.0.1";
        if (options.db.empty()) options.db = folder_.file("scores.db").string();
        db_ = options.db;
        log_ = std::fopen(folder_.file("log.txt").c_str(), "w+");
        server_ = std::make_unique<ScoreServer>(options, log_);
        std::string error;
        port_ = server_->open(error);
        if (port_ < 0) throw std::runtime_error(error);
        thread_ = std::thread([this] { server_->run(); });
    }

    ~RunningService() {
        stop();
        std::fclose(log_);
    }

    void stop() {
        if (!thread_.joinable()) return;
        // run() may not have started listening yet; stop() before that would be lost.
        while (!server_->running()) std::this_thread::yield();
        server_->stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::string& db() const { return db_; }

    std::string log() const {
        std::fflush(log_);
        std::string text;
        std::FILE* file = std::fopen(folder_.file("log.txt").c_str(), "r");
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        std::fclose(file);
        return text;
    }

private:
    tinselor::testing::TempDir folder_;
    std::string db_;
    std::FILE* log_ = nullptr;
    std::unique_ptr<ScoreServer> server_;
    int port_ = -1;
    std::thread thread_;
};

// The service on `db`, taking posts from one address as fast as they come.
inline ServiceOptions unthrottledOn(const std::string& db) {
    ServiceOptions options;
    options.db = db;
    options.postsPerMinute = 0;
    return options;
}

// The body of the service's answer to a GET of `target`; "(no answer)" when none came.
inline std::string getBody(const RunningService& service, const std::string& target) {
    httplib::Client client("127.0.0.1", service.port());
    const auto answer = client.Get(target.c_str());
    return answer ? answer->body : "(no answer)";
}

inline std::string postScore(const RunningService& service, const std::string& name, int score) {
    return getBody(service, "/hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=" + name +
                                "&score=" + std::to_string(score));
}

// The easy board, each player's best, as the game reads it.
inline std::string easyBoard(const RunningService& service) {
    return getBody(service, "/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=false");
}

// What `read` answers once it answers `wanted`, or its last answer after 10 s: for a change
// made by another process, which a service on PostgreSQL hears of a moment later.
inline std::string readUntil(const std::function<std::string()>& read, const std::string& wanted) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string answer = read();
    while (answer != wanted && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        answer = read();
    }
    return answer;
}

}  // namespace scores::test
