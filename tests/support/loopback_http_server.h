#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tinselor::testing {

// A web server on 127.0.0.1 that the test starts and stops: it reads each request's head and
// lets the test's function write whatever answer, honest or not, before it closes the
// connection. Nothing here ever talks to another address.
class LoopbackServer {
public:
    using Answer = std::function<void(int client, const std::atomic<bool>& stopping)>;

    explicit LoopbackServer(Answer answer);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }
    int port() const { return port_; }

    // The first line of every request received.
    std::vector<std::string> requestLines() const;

private:
    void serve();

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    std::vector<std::string> requestLines_;
    std::thread thread_;
};

// A URL on 127.0.0.1 where nothing listens: a port a server had a moment ago.
std::string refusingUrl();

// False once the client has gone away.
bool sendAll(int client, const std::string& bytes);
// An answer that sends these bytes.
LoopbackServer::Answer sends(std::string reply);
// An HTTP/1.1 answer with this status line's end ("200 OK") and body.
std::string withBody(const std::string& status, const std::string& body, bool announceLength = true);
// True when the client closes the connection within `withinMs`, reading and dropping what it sends.
bool clientHangsUp(int client, const std::atomic<bool>& stopping, int withinMs);

}  // namespace tinselor::testing
