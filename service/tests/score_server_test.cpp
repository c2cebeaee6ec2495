/*
 * Drives the score service end to end over loopback, one RunningService per test started with the
 * ServiceOptions that test needs. Ordinary requests go through httplib's client in get, each on a
 * fresh connection. Malformed, pipelined, oversized or half-sent requests go through raw sockets
 * instead: connectTo, sendRaw and readReply. The checks cover status lines, bodies, headers,
 * /metrics and the log file. post and board build the game's query strings, and every test that
 * reads the log calls stop() first so that all of its lines are written.
 */
#include "score_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>
#include <vector>

#include "running_service.h"

namespace scores {
namespace {

using test::RunningService;

// One reply as a test sees it; status -1 with an empty body means no HTTP answer came at all,
// which keeps a dropped connection apart from any real status.
struct Answer {
    int status = 0;
    std::string body;
};

// Uses a new client for each call, so every request rides its own connection; extra headers are
// passed through, which is how the proxy tests send X-Forwarded-For.
Answer get(const RunningService& service, const std::string& target, const httplib::Headers& headers = {}) {
    httplib::Client client("127.0.0.1", service.port());
    const auto result = client.Get(target.c_str(), headers);
    // httplib's Result tests false when the connection failed or closed before a response was
    // read.
    if (!result) return {-1, ""};
    return {result->status, result->body};
}

int connectTo(int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With two-second receive and send timeouts, a stalled service makes recv or send return -1
    // instead of blocking the test forever; readReply's two-seconds-without-a-byte bound comes
    // from here.
    timeval wait{2, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

// Reads until `enough` holds, the service closes, or two seconds pass without a byte.
std::string readReply(int sock, const std::function<bool(const std::string&)>& enough) {
    // `enough` is checked before each recv, so a reply that is already complete stops without
    // another blocking read.
    std::string reply;
    char buffer[4096];
    ssize_t got = 0;
    // recv gives 0 when the service closes and -1 on the timeout, and either one ends the loop
    // with whatever arrived so far.
    while (!enough(reply) && (got = ::recv(sock, buffer, sizeof buffer, 0)) > 0) {
        reply.append(buffer, static_cast<size_t>(got));
    }
    return reply;
}

// The blank line that ends the status line and headers; any body after it may be only partly read.
bool headRead(const std::string& reply) { return reply.find("\r\n\r\n") != std::string::npos; }

// Sends raw bytes and reads the head of the answer, or what comes before the service closes or
// two seconds pass.
std::string sendRaw(int port, const std::string& bytes) {
    // A failed connect or send leaves the reply empty, the same as a service that closes without
    // answering; the tests read "" as refused and unanswered.
    const int sock = connectTo(port);
    std::string reply;
    // MSG_NOSIGNAL makes send to a connection the service already closed return an error instead
    // of raising SIGPIPE, which would end the whole test process.
    if (sock >= 0 && ::send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0) reply = readReply(sock, headRead);
    if (sock >= 0) ::close(sock);
    return reply;
}

// Values go in exactly as given, not encoded; callers percent-encode names themselves where the
// name needs it.
std::string post(const std::string& board, const std::string& name, const std::string& score) {
    return "/hiscore/hiscore.php?action=addNew&gameID=" + board + "&userID=" + name + "&score=" + score;
}

// dupes=false asks for each player's best only; PostsBothBoardsAndTheVersion compares it with
// dupes=true, which lists every post.
std::string board(const std::string& id) {
    return "/hiscore/hiscore.php?gameID=" + id + "&action=getTop&limit=10&viewmode=ingame&dupes=false&Submit=Submit";
}

// An empty board reads "nobody,0\n", and board rows are name,score joined by '|' with one newline
// at the end.
TEST(ScoreServer, PostsBothBoardsAndTheVersion) {
    RunningService service;
    EXPECT_EQ(get(service, board("tinselore")).body, "nobody,0\n");
    EXPECT_EQ(get(service, post("tinselore", "Ann", "120")).body, "1");
    EXPECT_EQ(get(service, post("tinselore", "Bo%2C%20the%20%22Great%22", "80")).body, "1");
    // Ann's 30 is stored but sits below her 120, so the best-only board at 201 leaves it out,
    // while dupes=true at 203 lists all three posts by score.
    EXPECT_EQ(get(service, post("tinselore", "Ann", "30")).body, "1");
    // tinselori is a second board; Cy's 900 shows only there and never on tinselore.
    EXPECT_EQ(get(service, post("tinselori", "Cy", "900")).body, "1");
    EXPECT_EQ(get(service, board("tinselore")).body, "Ann,120|Bo  the  Great ,80\n");
    EXPECT_EQ(get(service, board("tinselori")).body, "Cy,900\n");
    EXPECT_EQ(
        get(service, "/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=true").body,
        "Ann,120|Bo  the  Great ,80|Ann,30\n");
    // With no gameVersion set, the version check answers 200 with "1.22".
    const Answer version = get(service, "/games.php?action=checkver&game=Tinselor");
    EXPECT_EQ(version.status, 200);
    EXPECT_EQ(version.body, "1.22");
}

// gameVersion replaces the default text word for word.
TEST(ScoreServer, ItsVersionTextIsTheOneItWasGiven) {
    ServiceOptions options;
    options.gameVersion = "1.23";
    RunningService service(options);
    EXPECT_EQ(get(service, "/games.php?action=checkver&game=Tinselor").body, "1.23");
}

// Each target is expected to get 400 with body "-1": a score the board refuses, an unknown board,
// a score that is not a number, a carriage return in the name, a missing userID, and a version
// check for another game.
TEST(ScoreServer, RefusalsAreErrorsWithAFailureBodyAndStoreNothing) {
    RunningService service;
    const std::string refused[] = {
        post("tinselore", "Ann", "3726"),
        post("tinselora", "Ann", "5"),
        post("tinselore", "Ann", "five"),
        post("tinselore", "A%0Dnn", "5"),
        "/hiscore/hiscore.php?action=addNew&gameID=tinselore&score=5",
        "/games.php?action=checkver&game=Other",
    };
    for (const std::string& target : refused) {
        const Answer answer = get(service, target);
        EXPECT_EQ(answer.status, 400) << target;
        EXPECT_EQ(answer.body, "-1") << target;
    }
    // An unknown path is 404, not the 400 that refused posts get.
    EXPECT_EQ(get(service, "/admin").status, 404);
    // The board is still empty, so none of the refused posts was stored.
    EXPECT_EQ(get(service, board("tinselore")).body, "nobody,0\n");
}

TEST(ScoreServer, TheFloodLimitCountsPostsPerAddress) {
    ServiceOptions options;
    options.postsPerMinute = 3;
    RunningService service(options);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(get(service, post("tinselore", "Ann", "5")).body, "1");
    const Answer flooded = get(service, post("tinselore", "Ann", "5"));
    EXPECT_EQ(flooded.status, 429);
    EXPECT_EQ(flooded.body, "-1");
    // Reading the boards is not posting.
    EXPECT_EQ(get(service, board("tinselore")).status, 200);
    // Without --forwarded-for a client cannot pick its own address.
    EXPECT_EQ(get(service, post("tinselore", "Ann", "5"), {{"X-Forwarded-For", "10.1.1.1"}}).status, 429);
}

// One post a minute, with X-Forwarded-For believed from `proxy`.
ServiceOptions behindProxy(const std::string& proxy) {
    // One post a minute means a second post counted against the same address is refused at once,
    // which shows which address the service counted.
    ServiceOptions options;
    options.postsPerMinute = 1;
    options.trustForwardedFor = true;
    options.trustedProxies = {proxy};
    return options;
}

TEST(ScoreServer, BehindAProxyTheLimitFollowsTheForwardedAddress) {
    RunningService service(behindProxy("127.0.0.1"));
    EXPECT_EQ(get(service, post("tinselore", "Ann", "5"), {{"X-Forwarded-For", "203.0.113.7"}}).body, "1");
    EXPECT_EQ(get(service, post("tinselore", "Bo", "5"), {{"X-Forwarded-For", "203.0.113.8"}}).body, "1");
    // What the client itself wrote comes before what the proxy appended, and is not believed.
    EXPECT_EQ(get(service, post("tinselore", "Ann", "5"), {{"X-Forwarded-For", "1.2.3.4, 203.0.113.7"}}).status, 429);
    // Log lines are written after their answers go out; stopping first makes sure every line is in
    // the file before it is read.
    service.stop();
    EXPECT_NE(service.log().find("203.0.113.8 GET"), std::string::npos);
}

TEST(ScoreServer, TheForwardedAddressIsBelievedOnlyFromATrustedProxy) {
    RunningService service(behindProxy("192.0.2.1"));
    // The test's client is not the proxy: what it claims is ignored and its own address counts.
    EXPECT_EQ(get(service, post("tinselore", "Ann", "5"), {{"X-Forwarded-For", "203.0.113.7"}}).body, "1");
    EXPECT_EQ(get(service, post("tinselore", "Ann", "5"), {{"X-Forwarded-For", "203.0.113.8"}}).status, 429);
    service.stop();
    // No forwarded address reaches the log when it came from a sender that is not trusted.
    EXPECT_EQ(service.log().find("203.0.113"), std::string::npos);
}

// A 20,000-character name makes the request target too long, and the expected status is 414.
TEST(ScoreServer, OversizedRequestsAreRefusedUnread) {
    RunningService service;
    const std::string longTarget = post("tinselore", std::string(20'000, 'a'), "5");
    EXPECT_EQ(sendRaw(service.port(), "GET " + longTarget + " HTTP/1.1\r\nHost: x\r\n\r\n").substr(0, 12),
              "HTTP/1.1 414");
    // A body is announced but never sent: the answer comes without waiting for it.
    const std::string withBody =
        "GET " + post("tinselore", "Ann", "5") + " HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n";
    // A refusal with 413 comes without the body being read; otherwise readReply would wait for the
    // 100 MB that never comes.
    EXPECT_EQ(sendRaw(service.port(), withBody).substr(0, 12), "HTTP/1.1 413");
    const std::string hugeHeader = "GET / HTTP/1.1\r\nHost: x\r\nX-Junk: " + std::string(100'000, 'j') + "\r\n\r\n";
    // A single 100,000-byte header line; both outcomes are accepted: a 4xx status, or the
    // connection closed with no answer, which sendRaw returns as "".
    const std::string answer = sendRaw(service.port(), hugeHeader);
    EXPECT_TRUE(answer.empty() || answer.substr(0, 10) == "HTTP/1.1 4") << answer.substr(0, 40);
    // None of the oversized requests stored a post.
    EXPECT_EQ(get(service, board("tinselore")).body, "nobody,0\n");
}

// The name is <b>Ann</b> percent-encoded; the page has to show it HTML-escaped, so it never
// reaches the browser as markup.
TEST(ScoreServer, TheRootAndOtherViewmodesAreThePage) {
    RunningService service;
    get(service, post("tinselore", "%3Cb%3EAnn%3C%2Fb%3E", "120"));
    get(service, post("tinselori", "Cy", "900"));
    httplib::Client client("127.0.0.1", service.port());
    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("<th scope=\"row\">&lt;b&gt;Ann&lt;/b&gt;</th><td>120</td>"), std::string::npos);
    // Cy was posted to tinselori, yet the root page shows him, so the page carries both boards.
    EXPECT_NE(page->body.find("<th scope=\"row\">Cy</th><td>900</td>"), std::string::npos);
    // Any viewmode other than ingame gets the page and not the game's text format.
    const Answer web = get(service, "/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=web");
    EXPECT_NE(web.body.find("<th scope=\"row\">Cy</th>"), std::string::npos);
}

// The three requests are a stored post, a refused post and a version check; each gives one line:
// address, method, target, status, and for a refusal its reason.
TEST(ScoreServer, OneLogLinePerRequestWithItsStatus) {
    RunningService service;
    get(service, post("tinselore", "Ann", "5"));
    get(service, post("tinselore", "Ann", "99999"));
    get(service, "/games.php?action=checkver&game=Tinselor");
    // A line is written once its answer has gone out: only a stopped service has written all.
    service.stop();
    const std::string log = service.log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    EXPECT_NE(log.find("127.0.0.1 GET /hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=Ann&score=5 200\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("score=99999 400 refused: no game on this board can reach that score\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("/games.php?action=checkver&game=Tinselor 200\n"), std::string::npos) << log;
}

// A second ScoreServer on the first one's port; open reports the failure as -1 with a message and
// never runs, so no thread or stop() is needed.
TEST(ScoreServer, APortInUseIsSaid) {
    RunningService first;
    ServiceOptions options;
    options.port = first.port();
    options.db = first.db();
    ScoreServer second(options);
    std::string error;
    EXPECT_EQ(second.open(error), -1);
    EXPECT_NE(error.find("cannot listen"), std::string::npos);
}

}  // namespace
}  // namespace scores

namespace scores {
namespace {

using test::RunningService;

// Builds a raw HTTP/1.1 request head; each line in `headers` must end in \r\n, and the final \r\n
// ends the head.
std::string request(const std::string& method, const std::string& target, const std::string& headers = "") {
    return method + " " + target + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n";
}

// HEAD on a post target gets 405 so that it stores nothing, while HEAD on a board read gets 200;
// POST gets 405 as well, and the board stays empty.
TEST(ScoreServer, HeadNeverStoresAPost) {
    RunningService service;
    EXPECT_EQ(sendRaw(service.port(), request("HEAD", post("tinselore", "Ann", "5"))).substr(0, 12), "HTTP/1.1 405");
    const std::string head = sendRaw(service.port(), request("HEAD", board("tinselore")));
    EXPECT_EQ(head.substr(0, 12), "HTTP/1.1 200") << head;
    EXPECT_EQ(sendRaw(service.port(), request("POST", post("tinselore", "Ann", "5"))).substr(0, 12), "HTTP/1.1 405");
    EXPECT_EQ(get(service, board("tinselore")).body, "nobody,0\n");
}

// Four requests go in a single send on one connection; the last one carries Connection: close, so
// the service closes after it, and that close is what ends readReply's never-satisfied read.
TEST(ScoreServer, PipelinedRequestsAreAnsweredInOrder) {
    RunningService service;
    const int sock = connectTo(service.port());
    ASSERT_GE(sock, 0);
    const std::string pipelined = request("GET", "/games.php?action=checkver&game=Tinselor") +
                                  request("GET", post("tinselore", "Ann", "120")) +
                                  request("GET", board("tinselore")) +
                                  request("GET", "/nowhere", "Connection: close\r\n");
    // The pipeline is small enough that the test expects one send to take all of it.
    ASSERT_EQ(::send(sock, pipelined.data(), pipelined.size(), MSG_NOSIGNAL), static_cast<ssize_t>(pipelined.size()));
    const std::string replies = readReply(sock, [](const std::string&) { return false; });
    ::close(sock);
    // Each answer's body ends its answer: the version, the post's 1, the board with the post in
    // it, then the 404 that closes.
    const std::regex answers(
        "HTTP/1.1 200 OK\r\n[^]*?\r\n\r\n1\\.22HTTP/1.1 200 OK\r\n[^]*?\r\n\r\n1HTTP/1.1 200 OK\r\n[^]*?\r\n\r\n"
        "Ann,120\nHTTP/1.1 404 [^]*\r\n\r\n-1");
    // In the regex, [^] matches any character, newline included; the lazy *? stops each header
    // block at the first blank line, so every body is checked right where its answer ends.
    EXPECT_TRUE(std::regex_match(replies, answers)) << replies;
}

// The loop runs kMostHeaderLines + 1 times, and Host comes on top of that, so the request is over
// the limit and gets 431.
TEST(ScoreServer, HeaderLinesAreLimitedInNumberAndSize) {
    RunningService service;
    std::string many;
    for (int i = 0; i <= ScoreServer::kMostHeaderLines; ++i) many += "X-Line-" + std::to_string(i) + ": y\r\n";
    EXPECT_EQ(sendRaw(service.port(), request("GET", "/", many)).substr(0, 12), "HTTP/1.1 431");

    // A flood of header lines is refused while it comes in: the service closes the connection
    // long before a million lines have been sent, so it never holds them.
    const int sock = connectTo(service.port());
    ASSERT_GE(sock, 0);
    // Each "X: y\r\n" line is 6 bytes, so each send after the request line pushes 10,000 lines, or
    // 60,000 bytes.
    std::string flood = "GET / HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 10'000; ++i) flood += "X: y\r\n";
    // `sent` counts only the header bytes after the request line; 6,000,000 bytes is one million
    // lines.
    size_t sent = 0;
    const std::string start = "GET / HTTP/1.1\r\nHost: x\r\n";
    ::send(sock, start.data(), start.size(), MSG_NOSIGNAL);
    // The loop ends when the service closes the connection or stops reading; then send fails,
    // either at once or after SO_SNDTIMEO's two seconds.
    while (sent < 1'000'000 * 6 && ::send(sock, flood.data() + start.size(), flood.size() - start.size(),
                                          MSG_NOSIGNAL) > 0) {
        sent += flood.size() - start.size();
    }
    const std::string reply = readReply(sock, headRead);
    ::close(sock);
    // Any count below the million shows that the service cut the connection off while the lines
    // were still coming.
    EXPECT_LT(sent, 1'000'000u * 6) << "the service took a million header lines";
    EXPECT_TRUE(reply.empty() || reply.substr(0, 10) == "HTTP/1.1 4") << reply.substr(0, 40);
    EXPECT_EQ(get(service, board("tinselore")).body, "nobody,0\n");
}

// 200 connections sit open against two worker threads; the post and the read after them must still
// be answered, so an idle or half-sent connection cannot hold a thread.
TEST(ScoreServer, IdleConnectionsDoNotHoldTheService) {
    ServiceOptions options;
    options.connectionsPerAddress = 0;
    options.threads = 2;
    RunningService service(options);
    std::vector<int> idle;
    for (int i = 0; i < 200; ++i) idle.push_back(connectTo(service.port()));
    // Half of them begin a request and never finish it.
    for (size_t i = 0; i < idle.size(); i += 2) ::send(idle[i], "GET / HT", 8, MSG_NOSIGNAL);
    EXPECT_EQ(get(service, post("tinselore", "Ann", "5")).body, "1");
    EXPECT_EQ(get(service, board("tinselore")).body, "Ann,5\n");
    for (int sock : idle) ::close(sock);
}

TEST(ScoreServer, OneAddressHoldsAtMostItsShareOfConnections) {
    ServiceOptions options;
    options.connectionsPerAddress = 3;
    RunningService service(options);
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) held.push_back(connectTo(service.port()));
    // The fourth is closed at once, unanswered.
    EXPECT_EQ(sendRaw(service.port(), request("GET", board("tinselore"))), "");
    ::close(held.back());
    held.pop_back();
    // Once one closes there is room again, as soon as the service has seen it go.
    std::string reply;
    // Up to 50 tries 20 ms apart, about one second, for the service to notice the closed
    // connection and free its slot.
    for (int attempt = 0; attempt < 50 && reply.empty(); ++attempt) {
        reply = sendRaw(service.port(), request("GET", board("tinselore")));
        if (reply.empty()) ::usleep(20'000);
    }
    EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 200");
    for (int sock : held) ::close(sock);
    service.stop();
    EXPECT_NE(service.log().find("200"), std::string::npos);
}

// The service counts a request once its last byte is sent, which can be just after its client
// has read that byte and sent the next request on another thread's connection: /metrics is read
// again until it shows every line wanted, for at most five seconds. The last answer read.
httplib::Result metricsShowing(const RunningService& service, const std::vector<std::string>& lines) {
    httplib::Client client("127.0.0.1", service.port());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        auto metrics = client.Get("/metrics");
        const bool showsAll = metrics && std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
                                  return metrics->body.find(line) != std::string::npos;
                              });
        if (showsAll || std::chrono::steady_clock::now() > deadline) return metrics;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// /healthz answers 200 with "ok\n", and is itself counted as kind health.
TEST(ScoreServer, HealthAndMetrics) {
    RunningService service;
    const Answer health = get(service, "/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, "ok\n");
    get(service, post("tinselore", "Ann", "5"));
    get(service, post("tinselore", "Ann", "99999"));
    // The 99999 post is refused, and it is expected under kind "other" with 400 and reason
    // invalid_request, not under kind post; only the stored post counts toward posts_committed and
    // the post duration count.
    const std::vector<std::string> lines = {
        "tinselor_scores_requests_total{kind=\"health\",status=\"200\"} 1\n",
        "tinselor_scores_requests_total{kind=\"post\",status=\"200\"} 1\n",
        "tinselor_scores_requests_total{kind=\"other\",status=\"400\"} 1\n",
        "tinselor_scores_refusals_total{reason=\"invalid_request\"} 1\n",
        "tinselor_scores_request_duration_seconds_count{kind=\"post\"} 1\n",
        "tinselor_scores_posts_committed_total 1\n",
    };
    const auto metrics = metricsShowing(service, lines);
    ASSERT_TRUE(metrics);
    // This Content-Type is the Prometheus text exposition format.
    EXPECT_EQ(metrics->get_header_value("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
    for (const std::string& line : lines) EXPECT_NE(metrics->body.find(line), std::string::npos) << line << metrics->body;
    // The leading \n anchors the match to a whole metric line; [1-9] requires a nonzero size once
    // a post has been committed.
    EXPECT_TRUE(std::regex_search(metrics->body, std::regex("\ntinselor_scores_wal_bytes [1-9][0-9]*\n")))
        << metrics->body;
}

// Even when a client offers gzip, deflate and br, these small answers come back with no
// Content-Encoding.
TEST(ScoreServer, SmallAnswersAreNeverCompressed) {
    RunningService service;
    httplib::Client client("127.0.0.1", service.port());
    const httplib::Headers gzip = {{"Accept-Encoding", "gzip, deflate, br"}};
    for (const char* target : {"/", "/games.php?action=checkver&game=Tinselor"}) {
        const auto answer = client.Get(target, gzip);
        ASSERT_TRUE(answer) << target;
        EXPECT_FALSE(answer->has_header("Content-Encoding")) << target;
    }
    // The board text is read as plain bytes under the same Accept-Encoding.
    EXPECT_EQ(client.Get(board("tinselore").c_str(), gzip)->body, "nobody,0\n");
}

// Without the multiline flag, ^ matches only the start of the log, so this checks the first line:
// a UTC time to the millisecond, then the address.
TEST(ScoreServer, LogLinesBeginWithTheirTime) {
    RunningService service;
    get(service, board("tinselore"));
    service.stop();
    EXPECT_TRUE(std::regex_search(service.log(),
                                  std::regex("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z 127\\.0\\.0\\.1 GET ")))
        << service.log();
}

// secret.txt sits beside the web folder, not inside it, so any route to it from /play would be a
// path leaving playDir.
TEST(ScoreServer, ServesTheBrowserBuildUnderPlay) {
    tinselor::testing::TempDir outside;
    std::filesystem::create_directories(outside.file("web"));
    std::ofstream(outside.file("web/index.html")) << "<!doctype html><title>Tinselor</title>";
    std::ofstream(outside.file("web/tinselor.wasm")) << "wasm";
    std::ofstream(outside.file("secret.txt")) << "secret";
    ServiceOptions options;
    options.playDir = outside.file("web").string();
    RunningService service(options);
    httplib::Client client("127.0.0.1", service.port());

    const auto page = client.Get("/play/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<!doctype html><title>Tinselor</title>");
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // These two headers make the page cross-origin isolated in browsers.
    EXPECT_EQ(page->get_header_value("Cross-Origin-Opener-Policy"), "same-origin");
    EXPECT_EQ(page->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
    const auto wasm = client.Get("/play/tinselor.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm->body, "wasm");
    // Unchanged since the browser's copy: no body again.
    const auto again = client.Get("/play/tinselor.wasm", {{"If-None-Match", wasm->get_header_value("ETag")}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_EQ(again->body, "");
    // /play without the slash is answered with a redirect, and following it must land on the 200
    // page.
    client.set_follow_location(true);
    const auto bare = client.Get("/play");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->status, 200) << "the redirect to /play/ is followed";

    // Each target climbs out of the web folder: written plainly, percent-encoded in lower case,
    // and in upper case with the slash encoded too. They go through sendRaw so the service
    // receives them byte for byte as written.
    for (const char* target : {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play/%2E%2E%2Fsecret.txt"}) {
        const std::string reply = sendRaw(service.port(), request("GET", target));
        EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 404") << target;
    }
}

}  // namespace
}  // namespace scores
