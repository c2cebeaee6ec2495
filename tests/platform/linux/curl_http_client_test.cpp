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

#include "support/loopback_tls_server.h"
#include "support/waiting_http_client.h"
#include "support/wake_counter.h"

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
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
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

HttpLimits limits(int64_t timeoutMs, size_t maxBodyBytes, std::string caFile = {}) {
    HttpLimits chosen;
    chosen.timeoutMs = timeoutMs;
    chosen.maxBodyBytes = maxBodyBytes;
    chosen.caFile = std::move(caFile);
    return chosen;
}

using testing::WaitingClient;

TEST(CurlHttpClient, ReturnsTheWholeBodyOfAnAnswerBytesAndAll) {
    std::string binary;
    for (int byte = 0; byte < 256; ++byte) binary.push_back(static_cast<char>(byte));
    for (const std::string& body : {std::string("1.22"), std::string("1\r\n"), binary}) {
        LoopbackServer server(sends(withBody("200 OK", body)));
        WaitingClient client;
        EXPECT_EQ(client.get(server.url("/games.php?action=checkver&game=Tinselor")), body);
        EXPECT_THAT(server.requestLines(),
                    ::testing::ElementsAre("GET /games.php?action=checkver&game=Tinselor HTTP/1.1"));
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
        WaitingClient client(limits(5'000, 1000));
        EXPECT_EQ(client.get(server.url("/")).size(), c.kept ? c.bytes : 0u)
            << c.bytes << (c.announced ? " announced" : "");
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
        WaitingClient client;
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
        WaitingClient client(limits(5'000, 64 * 1024));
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
    WaitingClient client;
    EXPECT_EQ(client.get("http://127.0.0.1:" + std::to_string(port) + "/"), "");
}

TEST(CurlHttpClient, OnlyHttpAndHttpsAreEverRequested) {
    LoopbackServer server(sends(withBody("200 OK", "1")));
    WaitingClient client;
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
        WaitingClient client(limits(300, 64 * 1024));
        const auto start = Clock::now();
        EXPECT_EQ(client.get(server.url("/")), "") << what;
        const auto waited = Clock::now() - start;
        EXPECT_GE(waited, 250ms) << what;
        EXPECT_LT(waited, 3s) << what;
    }
}

// Stays silent after the request, for far longer than any test waits.
void neverAnswers(int, const std::atomic<bool>& stopping) {
    for (auto until = Clock::now() + 60s; !stopping && Clock::now() < until;) std::this_thread::sleep_for(5ms);
}

TEST(CurlHttpClient, TellsWhetherTheServiceWasReachedAtAll) {
    int refusingPort = 0;
    {
        LoopbackServer gone(sends(""));
        refusingPort = gone.port();
    }
    const std::string refused = "http://127.0.0.1:" + std::to_string(refusingPort) + "/";
    LoopbackServer answering(sends(withBody("200 OK", "1.22")));
    LoopbackServer failing(sends(withBody("404 Not Found", "1.22")));
    LoopbackServer silent(neverAnswers);
    struct Case {
        const char* what;
        std::string url;
        std::string body;
        bool reached;
    };
    const Case cases[] = {
        {"an answer", answering.url("/"), "1.22", true},
        {"an error status", failing.url("/"), "", true},
        {"a refused connection", refused, "", false},
        {"silence to the time-out", silent.url("/"), "", false},
    };
    for (const Case& c : cases) {
        WaitingClient client(limits(300, 64 * 1024));
        const auto outcome = client.call(c.url);
        EXPECT_EQ(outcome.body, c.body) << c.what;
        EXPECT_EQ(outcome.reachedService, c.reached) << c.what;
    }
}

TEST(CurlHttpClient, ACallRunsAwayFromTheCallerAndEndsSoonOnceAbandoned) {
    LoopbackServer server(neverAnswers);
    testing::WakeCounter wakes;
    CurlHttpClient client(wakes.callback());  // the full minute's time-out
    auto call = client.start(server.url("/hiscore/hiscore.php"));
    for (int tries = 0; tries < 500 && server.requestLines().empty(); ++tries) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(server.requestLines().size(), 1u) << "the request never reached the server";
    EXPECT_FALSE(call->finished()) << "the caller was held until the answer";
    EXPECT_EQ(call->body(), "");
    EXPECT_FALSE(call->reachedService());

    const auto abandonedAt = Clock::now();
    call.reset();
    ASSERT_TRUE(wakes.waitFor(1)) << "the abandoned transfer never ended";
    EXPECT_LT(Clock::now() - abandonedAt, 5s) << "the abandoned transfer ran on towards its time-out";
}

TEST(CurlHttpClient, ClosingTheClientEndsTheCallsStillUnderWay) {
    LoopbackServer server(neverAnswers);
    testing::WakeCounter wakes;
    const auto start = Clock::now();
    std::unique_ptr<HttpCall> call;
    {
        CurlHttpClient client(wakes.callback());
        call = client.start(server.url("/games.php"));
        for (int tries = 0; tries < 500 && server.requestLines().empty(); ++tries) std::this_thread::sleep_for(10ms);
        ASSERT_EQ(server.requestLines().size(), 1u);
    }
    EXPECT_EQ(wakes.count(), 1) << "the call's thread had not ended when the client was gone";
    EXPECT_TRUE(call->finished());
    EXPECT_EQ(call->body(), "");
    EXPECT_LT(Clock::now() - start, 10s);
}

TEST(CurlHttpClient, HttpsIsSpokenOnlyWithAVerifiedPeer) {
    testing::LoopbackTlsServer server;
    server.put("version.txt", "1.22");
    WaitingClient trusting(limits(5'000, 64 * 1024, server.certificate()));
    EXPECT_EQ(trusting.get(server.url("127.0.0.1", "/version.txt")), "1.22");
    // The certificate holds 127.0.0.1 alone: the same server under another name is not trusted.
    EXPECT_EQ(trusting.get(server.url("localhost", "/version.txt")), "");
    // Nothing vouches for a certificate that only this test made.
    WaitingClient stranger(limits(5'000, 64 * 1024));
    const auto outcome = stranger.call(server.url("127.0.0.1", "/version.txt"));
    EXPECT_EQ(outcome.body, "");
}

}  // namespace
}  // namespace tinselor
