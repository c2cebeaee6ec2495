#include "service_options.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

std::optional<ServiceOptions> parse(std::vector<std::string> arguments) {
    std::string error;
    auto options = parseOptions(arguments, error);
    EXPECT_EQ(options.has_value(), error.empty()) << error;
    return options;
}

TEST(ServiceOptions, DefaultsAreLoopbackTheGamesVersionAndTwentyPostsAMinute) {
    const auto options = parse({"--port", "8080", "--db", "/tmp/s.db"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->port, 8080);
    EXPECT_EQ(options->db, "/tmp/s.db");
    EXPECT_EQ(options->bind, "127.0.0.1");
    EXPECT_EQ(options->gameVersion, "1.22");
    EXPECT_EQ(options->postsPerMinute, 20);
    EXPECT_FALSE(options->trustForwardedFor);
    EXPECT_TRUE(options->trustedProxies.empty());
    EXPECT_EQ(options->connectionsPerAddress, 32);
    EXPECT_TRUE(options->logFile.empty());
}

TEST(ServiceOptions, EveryOptionTaken) {
    const auto options = parse({"--db", "x.db", "--bind", "0.0.0.0", "--port", "0", "--game-version", "1.23",
                                "--posts-per-minute", "0", "--forwarded-for", "--threads", "4", "--trusted-proxy",
                                "::ffff:10.0.0.2", "--trusted-proxy", "2001:db8:0::1", "--connections-per-address", "8",
                                "--idle-seconds", "5", "--play-dir", "/srv/web", "--log", "/tmp/s.log", "--log-limit",
                                "65536"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->bind, "0.0.0.0");
    EXPECT_EQ(options->port, 0);
    EXPECT_EQ(options->gameVersion, "1.23");
    EXPECT_EQ(options->postsPerMinute, 0);
    EXPECT_TRUE(options->trustForwardedFor);
    EXPECT_EQ(options->threads, 4);
    EXPECT_EQ(options->trustedProxies, (std::vector<std::string>{"10.0.0.2", "2001:db8::1"}));
    EXPECT_EQ(options->connectionsPerAddress, 8);
    EXPECT_EQ(options->idleSeconds, 5);
    EXPECT_EQ(options->playDir, "/srv/web");
    EXPECT_EQ(options->logFile, "/tmp/s.log");
    EXPECT_EQ(options->logLimitBytes, 65536);
    EXPECT_TRUE(parse({"--help"})->help);
}

TEST(ServiceOptions, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"--port", "8080"},
        {"--db", "x.db"},
        {"--port", "80a", "--db", "x.db"},
        {"--port", "70000", "--db", "x.db"},
        {"--port", "-1", "--db", "x.db"},
        {"--port", "8080", "--db"},
        {"--port", "8080", "--db", "x.db", "--threads", "-1"},
        {"--port", "8080", "--db", "x.db", "--idle-seconds", "0"},
        {"--port", "8080", "--db", "x.db", "--log-limit", "100"},
        // Believing the header from anyone would let any client post under any address.
        {"--port", "8080", "--db", "x.db", "--forwarded-for"},
        {"--port", "8080", "--db", "x.db", "--forwarded-for", "--trusted-proxy", "proxy.example.org"},
        {"--port", "8080", "--db", "x.db", "--trusted-proxy", "10.0.0.256"},
        {"--port", "8080", "--db", "x.db", "--verbose"},
    };
    for (const auto& arguments : refused) {
        std::string error;
        EXPECT_FALSE(parseOptions(arguments, error)) << ::testing::PrintToString(arguments);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace scores
