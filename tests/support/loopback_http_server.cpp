#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tinselor::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Stops at the blank line ending the head, after 2 s, or when the peer closes or fails; what it
// returns may be incomplete or may carry body bytes past the head.
std::string readHead(int client) {
    std::string head;
    const auto giveUpAt = Clock::now() + 2s;
    while (head.find("\r\n\r\n") == std::string::npos && Clock::now() < giveUpAt) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        char buffer[1024];
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        head.append(buffer, static_cast<size_t>(got));
    }
    return head;
}

}  // namespace

// Port 0 in the zeroed address lets the kernel choose, and getsockname then reads the chosen port
// back.
LoopbackServer::LoopbackServer(Answer answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("the loopback server could not start");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

// serve notices stopping_ within one 20 ms poll; an Answer that is still running must watch
// stopping_ itself, or join waits for it to finish.
LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::vector<std::string> LoopbackServer::requestLines() const {
    std::lock_guard<std::mutex> hold(lock_);
    return requestLines_;
}

void LoopbackServer::serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        const std::string head = readHead(client);
        {
            std::lock_guard<std::mutex> hold(lock_);
            // With no CRLF, substr up to npos records the whole head, or an empty line when
            // nothing arrived.
            requestLines_.push_back(head.substr(0, head.find("\r\n")));
        }
        answer_(client, stopping_);
        ::close(client);
    }
}

// The server is made and destroyed inside the block, so its port was just in use and its listener
// is now closed; connecting there is refused while no other socket takes the port.
std::string refusingUrl() {
    int port = 0;
    {
        LoopbackServer gone(sends(""));
        port = gone.port();
    }
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

bool sendAll(int client, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

LoopbackServer::Answer sends(std::string reply) {
    // The reply is copied into the lambda and sendAll's result is ignored, so a client that leaves
    // early just cuts the reply short.
    return [reply](int client, const std::atomic<bool>&) { sendAll(client, reply); };
}

// Content-Length counts the body's bytes; without it, Connection: close means the body runs until
// the connection closes.
std::string withBody(const std::string& status, const std::string& body, bool announceLength) {
    std::string reply = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
    if (announceLength) reply += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return reply + "\r\n" + body;
}

// True once recv returns 0 or an error; data read meanwhile is dropped, and the result is false
// when stopping is set or time runs out.
bool clientHangsUp(int client, const std::atomic<bool>& stopping, int withinMs) {
    for (auto until = Clock::now() + std::chrono::milliseconds(withinMs); !stopping && Clock::now() < until;) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        char buffer[256];
        if (::recv(client, buffer, sizeof buffer, 0) <= 0) return true;
    }
    return false;
}

}  // namespace tinselor::testing
