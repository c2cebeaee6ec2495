/*
 * Drives the libcurl-backed HTTP client against real loopback servers, plain and TLS, for what
 * only a live connection shows: bodies returned byte for byte, the body size cap, broken replies,
 * refused schemes, calls ended when the client goes, and certificate checks. Each case scripts a
 * server's reply, builds a client with chosen limits and compares the body, where an empty body
 * stands for no answer.
 */
#include "platform/linux/curl_http_client.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/loopback_http_server.h"
#include "support/loopback_tls_server.h"
#include "support/waiting_http_client.h"
#include "support/wake_counter.h"

namespace tinselor {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Builds limits from a time-out in milliseconds, a body cap in bytes and an optional CA file;
// other fields keep HttpLimits' defaults.
HttpLimits limits(int64_t timeoutMs, size_t maxBodyBytes, std::string caFile = {}) {
    HttpLimits chosen;
    chosen.timeoutMs = timeoutMs;
    chosen.maxBodyBytes = maxBodyBytes;
    chosen.caFile = std::move(caFile);
    return chosen;
}

using testing::LoopbackServer;
using testing::sendAll;
using testing::sends;
using testing::WaitingClient;
using testing::withBody;

TEST(CurlHttpClient, ReturnsTheWholeBodyOfAnAnswerBytesAndAll) {
    std::string binary;
    for (int byte = 0; byte < 256; ++byte) binary.push_back(static_cast<char>(byte));
    // A short text, one ending in CR LF, and all 256 byte values including NUL: nothing may be
    // trimmed, cut at a zero or altered.
    for (const std::string& body : {std::string("1.22"), std::string("1\r\n"), binary}) {
        LoopbackServer server(sends(withBody("200 OK", body)));
        WaitingClient client;
        EXPECT_EQ(client.get(server.url("/games.php?action=checkver&game=Tinselor")), body);
        // Exactly one request must reach the server, with path and query as given.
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
    // With a cap of 1000, a body of exactly 1000 bytes is kept and one of 1001 comes back empty,
    // whether or not its length is announced.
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
        // Headers with no length, then 16 KiB blocks until the server is stopping, 256 MiB have
        // gone or a send fails because the client hung up.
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
    // The bounds bracket the cut: over 64 KiB offered, yet far under 256 MiB, so the client hung
    // up past its cap instead of reading on.
    EXPECT_GT(sentBytes.load(), 64u * 1024) << "more than the cap was offered";
    EXPECT_LT(sentBytes.load(), 64u * 1024 * 1024) << "the client stopped reading long before the end";
}

// Error statuses, redirects, refusals and time-outs are in the contract suite, beside the fake.
TEST(CurlHttpClient, BrokenAnswersAreNoAnswer) {
    // The first reply promises 100 bytes and sends 10; the second is given a length of 15 because
    // its literal holds a NUL that would otherwise end the string.
    const std::pair<const char*, std::string> answers[] = {
        {"closed mid-answer", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n1234567890"},
        {"not HTTP at all", std::string("\x00\xff garbage\r\n\r\n1", 15)},
    };
    for (const auto& [what, reply] : answers) {
        LoopbackServer server(sends(reply));
        WaitingClient client(limits(5'000, 64 * 1024));
        EXPECT_EQ(client.get(server.url("/")), "") << what;
    }
}

TEST(CurlHttpClient, OnlyHttpAndHttpsAreEverRequested) {
    LoopbackServer server(sends(withBody("200 OK", "1")));
    WaitingClient client;
    const std::string port = std::to_string(server.port());
    for (const std::string& url : std::vector<std::string>{"file:///etc/hostname", "ftp://127.0.0.1:" + port + "/",
                                                           "dict://127.0.0.1:" + port + "/"}) {
        EXPECT_EQ(client.get(url), "") << url;
    }
    // No request at all: file, ftp and dict URLs aimed at the loopback port are refused before any
    // connection.
    EXPECT_TRUE(server.requestLines().empty());
}

// Stays silent after the request, for far longer than any test waits.
void neverAnswers(int, const std::atomic<bool>& stopping) {
    // Checks stopping every 5 ms so the server can shut down without waiting out the minute.
    for (auto until = Clock::now() + 60s; !stopping && Clock::now() < until;) std::this_thread::sleep_for(5ms);
}

// Letting go of a call under way (the player's Esc) is in the contract suite.
TEST(CurlHttpClient, ClosingTheClientEndsTheCallsStillUnderWay) {
    LoopbackServer server(neverAnswers);
    testing::WakeCounter wakes;
    const auto start = Clock::now();
    // Declared outside the block so the call outlives the client and can be read after its
    // destructor.
    std::unique_ptr<HttpCall> call;
    {
        CurlHttpClient client(wakes.callback());
        call = client.start(server.url("/games.php"));
        // Waits up to 5 s (500 tries of 10 ms) for the request, so the client is destroyed with
        // the call in flight.
        for (int tries = 0; tries < 500 && server.requestLines().empty(); ++tries) std::this_thread::sleep_for(10ms);
        ASSERT_EQ(server.requestLines().size(), 1u);
    }
    EXPECT_EQ(wakes.count(), 1) << "the call's thread had not ended when the client was gone";
    EXPECT_TRUE(call->finished());
    EXPECT_EQ(call->body(), "");
    // Far under the server's 60 s of silence: the call was cut, not waited out.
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
