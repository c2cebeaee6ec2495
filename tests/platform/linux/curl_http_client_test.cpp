#include "platform/linux/curl_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tinselor {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A web server on 127.0.0.1 that the test starts and stops: it reads each request's head and
// lets the test's function write whatever answer, honest or not, before it closes the
// connection. Nothing here ever talks to another address.
class LoopbackServer {
public:
    using Answer = std::function<void(int client, const std::atomic<bool>& stopping)>;

    explicit LoopbackServer(Answer answer) : answer_(std::move(answer)) {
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

    ~LoopbackServer() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }

    std::string url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }
    int port() const { return port_; }

    // The first line of every request received.
    std::vector<std::string> requestLines() const {
        std::lock_guard<std::mutex> hold(lock_);
        return requestLines_;
    }

private:
    void serve() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            const std::string head = readHead(client);
            {
                std::lock_guard<std::mutex> hold(lock_);
                requestLines_.push_back(head.substr(0, head.find("\r\n")));
            }
            answer_(client, stopping_);
            ::close(client);
        }
    }

    static std::string readHead(int client) {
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

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    std::vector<std::string> requestLines_;
    std::thread thread_;
};

// False once the client has gone away.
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
    return [reply](int client, const std::atomic<bool>&) { sendAll(client, reply); };
}

std::string withBody(const std::string& status, const std::string& body, bool announceLength = true) {
    std::string reply = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
    if (announceLength) reply += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return reply + "\r\n" + body;
}

TEST(CurlHttpClient, ReturnsTheWholeBodyOfAnAnswerBytesAndAll) {
    std::string binary;
    for (int byte = 0; byte < 256; ++byte) binary.push_back(static_cast<char>(byte));
    for (const std::string& body : {std::string("1.22"), std::string("1\r\n"), binary}) {
        LoopbackServer server(sends(withBody("200 OK", body)));
        CurlHttpClient client;
        EXPECT_EQ(client.get(server.url("/games.php?action=checkver&game=Tinselor")), body);
        EXPECT_THAT(server.requestLines(), ::testing::ElementsAre("GET /games.php?action=checkver&game=Tinselor HTTP/1.1"));
    }
}

TEST(CurlHttpClient, ABodyOverTheCapIsNoAnswerWhetherItsLengthIsAnnouncedOrNot) {
    struct Case {
        size_t bytes;
        bool announced;
        bool kept;
    };
    const Case cases[] = {{1000, true, true}, {1000, false, true}, {1001, true, false}, {1001, false, false}};
    for (const Case& c : cases) {
        LoopbackServer server(sends(withBody("200 OK", std::string(c.bytes, '7'), c.announced)));
        CurlHttpClient client(HttpLimits{5'000, 1000});
        EXPECT_EQ(client.get(server.url("/")).size(), c.kept ? c.bytes : 0u) << c.bytes << (c.announced ? " announced" : "");
    }
}

TEST(CurlHttpClient, AHugeBodyIsCutOffAtTheCapWithoutReadingItAll) {
    std::atomic<size_t> sentBytes{0};
    std::string body = "not asked yet";
    size_t requests = 0;
    {
        LoopbackServer server([&](int client, const std::atomic<bool>& stopping) {
            sendAll(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            const std::string block(16 * 1024, 'x');
            while (!stopping && sentBytes < 256u * 1024 * 1024 && sendAll(client, block)) sentBytes += block.size();
        });
        CurlHttpClient client;
        body = client.get(server.url("/hiscore/hiscore.php"));
        requests = server.requestLines().size();
    }
    EXPECT_EQ(body, "");
    EXPECT_EQ(requests, 1u);
    EXPECT_GT(sentBytes.load(), 64u * 1024) << "more than the cap was offered";
    EXPECT_LT(sentBytes.load(), 64u * 1024 * 1024) << "the client stopped reading long before the end";
}

TEST(CurlHttpClient, ErrorsRedirectsAndBrokenAnswersAreNoAnswer) {
    LoopbackServer elsewhere(sends(withBody("200 OK", "1")));
    const std::pair<const char*, std::string> answers[] = {
        {"not found", withBody("404 Not Found", "1")},
        {"server error", withBody("500 Internal Server Error", "1")},
        {"redirect", "HTTP/1.1 302 Found\r\nLocation: " + elsewhere.url("/") + "\r\nContent-Length: 1\r\n\r\n1"},
        {"closed mid-answer", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n1234567890"},
        {"not HTTP at all", std::string("\x00\xff garbage\r\n\r\n1", 15)},
    };
    for (const auto& [what, reply] : answers) {
        LoopbackServer server(sends(reply));
        CurlHttpClient client(HttpLimits{5'000, 64 * 1024});
        EXPECT_EQ(client.get(server.url("/")), "") << what;
    }
    EXPECT_TRUE(elsewhere.requestLines().empty()) << "the redirect was not followed";
}

TEST(CurlHttpClient, ARefusedConnectionIsNoAnswer) {
    int port = 0;
    {
        LoopbackServer gone(sends(""));
        port = gone.port();
    }
    CurlHttpClient client;
    EXPECT_EQ(client.get("http://127.0.0.1:" + std::to_string(port) + "/"), "");
}

TEST(CurlHttpClient, OnlyPlainHttpIsEverRequested) {
    LoopbackServer server(sends(withBody("200 OK", "1")));
    CurlHttpClient client;
    const std::string port = std::to_string(server.port());
    for (const std::string& url : std::vector<std::string>{"file:///etc/hostname", "ftp://127.0.0.1:" + port + "/",
                                                           "dict://127.0.0.1:" + port + "/"}) {
        EXPECT_EQ(client.get(url), "") << url;
    }
    EXPECT_TRUE(server.requestLines().empty());
}

TEST(CurlHttpClient, ASilentOrTricklingServerIsGivenUpAtTheTimeOut) {
    const std::pair<const char*, LoopbackServer::Answer> servers[] = {
        {"silent",
         [](int, const std::atomic<bool>& stopping) {
             for (auto until = Clock::now() + 5s; !stopping && Clock::now() < until;) std::this_thread::sleep_for(5ms);
         }},
        {"trickling",
         [](int client, const std::atomic<bool>& stopping) {
             sendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
             for (auto until = Clock::now() + 5s; !stopping && Clock::now() < until && sendAll(client, "1");) {
                 std::this_thread::sleep_for(20ms);
             }
         }},
    };
    for (const auto& [what, answer] : servers) {
        LoopbackServer server(answer);
        CurlHttpClient client(HttpLimits{300, 64 * 1024});
        const auto start = Clock::now();
        EXPECT_EQ(client.get(server.url("/")), "") << what;
        const auto waited = Clock::now() - start;
        EXPECT_GE(waited, 250ms) << what;
        EXPECT_LT(waited, 3s) << what;
    }
}

}  // namespace
}  // namespace tinselor
