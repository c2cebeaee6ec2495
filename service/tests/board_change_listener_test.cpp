// Services on one PostgreSQL database keep the boards they read in memory: what they answer is
// never older than the last change the server told them of, nor than their own last post.
#include "board_change_listener.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "board_text.h"
#include "running_service.h"
#include "test_database.h"

namespace scores {
namespace {

using test::easyBoard;
using test::postScore;
using test::StoreKind;

class KeptBoards : public ::testing::Test {
protected:
    test::RunningService startService() { return test::RunningService(test::unthrottledOn(database_.location())); }

    // A change the server tells nobody of, as only a session replaying changes can make: a
    // service sees it only when it reads the board from the database again.
    void changeUntold(const std::string& sql) {
        ASSERT_TRUE(database_.execute("SET session_replication_role = replica; " + sql)) << sql;
    }

    test::TestDatabase database_{StoreKind::Postgres};
};

TEST_F(KeptBoards, AreReadAgainOnceAnotherServiceChangedThemAndAtOnceAfterAPostOfTheirOwn) {
    auto poster = startService();
    auto reader = startService();
    const auto board = [&reader] { return easyBoard(reader); };
    // Seen once the server told of the post, so that no word of it is still on its way.
    ASSERT_EQ(easyBoard(reader), inGameBoardText({}));
    ASSERT_EQ(postScore(poster, "Ann", 50), "1");
    const std::string first = inGameBoardText({{"Ann", 50}});
    ASSERT_EQ(test::readUntil(board, first), first);

    changeUntold("UPDATE best SET score = 55 WHERE player = 'ann'");
    EXPECT_EQ(easyBoard(reader), first) << "the board was not kept";

    ASSERT_EQ(postScore(poster, "Bo", 40), "1");
    const std::string second = inGameBoardText({{"Ann", 55}, {"Bo", 40}});
    EXPECT_EQ(test::readUntil(board, second), second);

    // With nothing told by the server, only the reader's own post can have it read again.
    ASSERT_TRUE(database_.execute("ALTER TABLE scores DISABLE TRIGGER boards_changed; "
                                  "ALTER TABLE best DISABLE TRIGGER boards_changed"));
    ASSERT_EQ(postScore(reader, "Cy", 30), "1");
    EXPECT_EQ(easyBoard(reader), inGameBoardText({{"Ann", 55}, {"Bo", 40}, {"Cy", 30}}));
}

// A service tells of its posts just after their commit: one that ended in between leaves the
// change untold, until a service starts.
TEST_F(KeptBoards, AreReadAgainWhenAServiceStarts) {
    auto poster = startService();
    auto reader = startService();
    const auto board = [&reader] { return easyBoard(reader); };
    ASSERT_EQ(easyBoard(reader), inGameBoardText({}));
    ASSERT_EQ(postScore(poster, "Ann", 50), "1");
    const std::string told = inGameBoardText({{"Ann", 50}});
    ASSERT_EQ(test::readUntil(board, told), told);

    changeUntold("UPDATE best SET score = 55 WHERE player = 'ann'");
    ASSERT_EQ(easyBoard(reader), told) << "the board was not kept";
    auto successor = startService();
    const std::string untold = inGameBoardText({{"Ann", 55}});
    EXPECT_EQ(test::readUntil(board, untold), untold);
}

TEST_F(KeptBoards, NoneIsKeptWhileChangesCannotBeHeardAndHearingResumes) {
    auto reader = startService();
    ASSERT_EQ(postScore(reader, "Ann", 50), "1");
    const auto board = [&reader] { return easyBoard(reader); };
    ASSERT_EQ(easyBoard(reader), inGameBoardText({{"Ann", 50}}));

    ASSERT_TRUE(database_.execute("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE query LIKE "
                                  "'LISTEN%' AND pid <> pg_backend_pid()"));
    changeUntold("UPDATE best SET score = 55 WHERE player = 'ann'");
    const std::string untold = inGameBoardText({{"Ann", 55}});
    EXPECT_EQ(test::readUntil(board, untold), untold);

    // Listening again: a change told by the server is seen.
    ASSERT_TRUE(database_.execute("UPDATE best SET score = 60 WHERE player = 'ann'"));
    const std::string told = inGameBoardText({{"Ann", 60}});
    EXPECT_EQ(test::readUntil(board, told), told);
}

TEST(BoardChangeListener, StopsAtOnceWhileTheServerDoesNotAnswer) {
    // A listening socket that never accepts: connecting waits for the server's first word.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    BoardCache cache;
    const auto started = std::chrono::steady_clock::now();
    {
        BoardChangeListener listener("postgresql://nobody@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x",
                                     cache);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Well below the 10 s a connection is given.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    cache.keep(Board::Easy, 10, true, cache.generation(), {{"Ann", 1}});
    EXPECT_EQ(cache.find(Board::Easy, 10, true), std::nullopt) << "kept while nothing could be heard";
    ::close(silent);
}

}  // namespace
}  // namespace scores
