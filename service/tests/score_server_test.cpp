#include "score_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "running_service.h"

namespace scores {
namespace {

using test::RunningService;

struct Answer {
    int status = 0;
    std::string body;
};

Answer get(const RunningService& service, const std::string& target, const httplib::Headers& headers = {}) {
    httplib::Client client("127.0.0.1", service.port());
    const auto result = client.Get(target.c_str(), headers);
    if (!result) return {-1, ""};
    return {result->status, result->body};
}

// Sends raw bytes and reads the head of the answer, or what comes before the service closes or a
// second passes.
std::string sendRaw(int port, const std::string& bytes) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval wait{1, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string reply;
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        char buffer[4096];
        ssize_t got = 0;
        while (reply.find("\r\n\r\n") == std::string::npos && (got = ::recv(sock, buffer, sizeof buffer, 0)) > 0) {
            reply.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(sock);
    return reply;
}

std::string post(const std::string& board, const std::string& name, const std::string& score) {
    return "/hiscore/hiscore.php?action=addNew&gameID=" + board + "&userID=" + name + "&score=" + score;
}

std::string board(const std::string& id) {
    return "/hiscore/hiscore.php?gameID=" + id + "&action=getTop&limit=10&viewmode=ingame&dupes=false&Submit=Submit";
}

TEST(ScoreServer, PostsBothBoardsAndTheVersion) {
    RunningService service;
    EXPECT_EQ(get(service, board("tinselore")).body, "nobody,0\n");
    EXPECT_EQ(get(service, post("tinselore", "Ann", "120")).body, "1");
    EXPECT_EQ(get(service, post("tinselore", "Bo%2C%20the%20%22Great%22", "80")).body, "1");
    EXPECT_EQ(get(service, post("tinselore", "Ann", "30")).body, "1");
    EXPECT_EQ(get(service, post("tinselori", "Cy", "900")).body, "1");
    EXPECT_EQ(get(service, board("tinselore")).body, "Ann,120|Bo  the  Great ,80\n");
    EXPECT_EQ(get(service, board("tinselori")).body, "Cy,900\n");
    EXPECT_EQ(
        get(service, "/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=true").body,
        "Ann,120|Bo  the  Great ,80|Ann,30\n");
    const Answer version = get(service, "/games.php?action=checkver&game=Tinselor");
    EXPECT_EQ(version.status, 200);
    EXPECT_EQ(version.body, "1.22");
}

TEST(ScoreServer, ItsVersionTextIsTheOneItWasGiven) {
    ServiceOptions options;
    options.gameVersion = "1.23";
    RunningService service(options);
    EXPECT_EQ(get(service, "/games.php?action=checkver&game=Tinselor").body, "1.23");
}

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
    EXPECT_EQ(get(service, "/admin").status, 404);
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

TEST(ScoreServer, BehindAProxyTheLimitFollowsTheForwardedAddress) {
    ServiceOptions options;
    options.postsPerMinute = 1;
    options.trustForwardedFor = true;
    RunningService service(options);
    EXPECT_EQ(get(service, post("tinselore", "Ann", "5"), {{"X-Forwarded-For", "203.0.113.7"}}).body, "1");
    EXPECT_EQ(get(service, post("tinselore", "Bo", "5"), {{"X-Forwarded-For", "203.0.113.8"}}).body, "1");
    // What the client itself wrote comes before what the proxy appended, and is not believed.
    EXPECT_EQ(get(service, post("tinselore", "Ann", "5"), {{"X-Forwarded-For", "1.2.3.4, 203.0.113.7"}}).status, 429);
    service.stop();
    EXPECT_NE(service.log().find("203.0.113.8 GET"), std::string::npos);
}

TEST(ScoreServer, OversizedRequestsAreRefusedUnread) {
    RunningService service;
    const std::string longTarget = post("tinselore", std::string(20'000, 'a'), "5");
    EXPECT_EQ(sendRaw(service.port(), "GET " + longTarget + " HTTP/1.1\r\nHost: x\r\n\r\n").substr(0, 12),
              "HTTP/1.1 414");
    // A body is announced but never sent: the answer comes without waiting for it.
    const std::string withBody =
        "GET " + post("tinselore", "Ann", "5") + " HTTP/1.1\r\nHost: x\r\nContent-Length: 100000000\r\n\r\n";
    EXPECT_EQ(sendRaw(service.port(), withBody).substr(0, 12), "HTTP/1.1 413");
    const std::string hugeHeader = "GET / HTTP/1.1\r\nHost: x\r\nX-Junk: " + std::string(100'000, 'j') + "\r\n\r\n";
    const std::string answer = sendRaw(service.port(), hugeHeader);
    EXPECT_TRUE(answer.empty() || answer.substr(0, 10) == "HTTP/1.1 4") << answer.substr(0, 40);
    EXPECT_EQ(get(service, board("tinselore")).body, "nobody,0\n");
}

TEST(ScoreServer, TheRootAndOtherViewmodesAreThePage) {
    RunningService service;
    get(service, post("tinselore", "%3Cb%3EAnn%3C%2Fb%3E", "120"));
    get(service, post("tinselori", "Cy", "900"));
    httplib::Client client("127.0.0.1", service.port());
    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("<th scope=\"row\">&lt;b&gt;Ann&lt;/b&gt;</th><td>120</td>"), std::string::npos);
    EXPECT_NE(page->body.find("<th scope=\"row\">Cy</th><td>900</td>"), std::string::npos);
    const Answer web = get(service, "/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=web");
    EXPECT_NE(web.body.find("<th scope=\"row\">Cy</th>"), std::string::npos);
}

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
