// The game's own HTTP client and request code against the real service: what the game sends is
// understood, and what the service answers is read by the game as meant.
#include <gtest/gtest.h>

#include "platform/linux/disk_files.h"
#include "running_service.h"
#include "scores/board_cache.h"
#include "scores/digits_only.h"
#include "scores/game_version.h"
#include "scores/service_requests.h"
#include "support/waiting_http_client.h"

namespace scores {
namespace {

using tinselor::kEasyBoardId;
using tinselor::kHardBoardId;

// gtest builds a new fixture for each test, so each test gets its own service, waiting HTTP
// client, temporary folder and disk file access.
class GameClient : public ::testing::Test {
protected:
    std::string request(const std::string& pathAndQuery) { return http_.get(service_.base() + pathAndQuery); }
    bool posted(const char* board, const std::string& name, int32_t score) {
        // A post counts as accepted only when the answer, reduced to digits by the game's own
        // digitsOnly, is exactly "1".
        return tinselor::digitsOnly(request(tinselor::scorePostRequest(board, name, score))) == "1";
    }
    // The board as the game keeps and reads it: last character dropped, padded, cached, loaded.
    std::array<std::string, tinselor::Boards::kSize> boardLines(const char* board) {
        std::string body = request(tinselor::boardRequest(board));
        EXPECT_FALSE(body.empty());
        // Dropping the final character mirrors how the game reads the body; the empty check keeps
        // pop_back off an empty string.
        if (!body.empty()) body.pop_back();
        const std::string text = tinselor::completeBoardText(body);
        std::string error;
        const std::string easy = folder_.file("hse.tsl").string(), hard = folder_.file("hsi.tsl").string();
        // The same text goes to both board files because only the easy board is read back,
        // whichever board was requested.
        EXPECT_TRUE(tinselor::saveBoards(files_, easy, hard, text, text, error)) << error;
        tinselor::Boards boards;
        boards.load(files_, easy, hard);
        return boards.easy;
    }

    test::RunningService service_;
    tinselor::testing::WaitingClient http_;
    tinselor::testing::TempDir folder_;
    tinselor::DiskFiles files_;
};

TEST_F(GameClient, APostedScoreIsReadBackFromItsBoard) {
    EXPECT_TRUE(posted(kEasyBoardId, "Ann", 150));
    // The comma, quotes and pipe in this name come back below as blanks, while the ampersand and
    // hash stay.
    EXPECT_TRUE(posted(kEasyBoardId, "Zo\xc3\xab & \"Bo\", | #1", 90));
    EXPECT_TRUE(posted(kHardBoardId, "Cy", 700));
    const auto easy = boardLines(kEasyBoardId);
    EXPECT_EQ(easy[0], "Ann , with 150");
    EXPECT_EQ(easy[1], "Zo\xc3\xab &  Bo     #1 , with 90");
    // Only two easy posts were made, so the third place is an empty place.
    EXPECT_EQ(easy[2], "nobody , with 0");
    EXPECT_EQ(boardLines(kHardBoardId)[0], "Cy , with 700");
}

TEST_F(GameClient, AnEmptyBoardStillDownloadsAsEmptyPlaces) {
    const auto easy = boardLines(kEasyBoardId);
    for (const std::string& line : easy) EXPECT_EQ(line, "nobody , with 0");
}

TEST_F(GameClient, TheVersionCheckFindsTheGameCurrent) {
    EXPECT_EQ(request(tinselor::versionRequest()), tinselor::kGameVersion);
}

TEST_F(GameClient, ARefusedPostIsAFailedPostForTheGame) {
    // 5000 is too high for the easy board, 0 is below one and an empty name is refused; none of
    // them reaches the hard board.
    EXPECT_FALSE(posted(kEasyBoardId, "Ann", 5000));
    EXPECT_FALSE(posted(kHardBoardId, "Ann", 0));
    EXPECT_FALSE(posted(kHardBoardId, "", 10));
    EXPECT_EQ(boardLines(kHardBoardId)[0], "nobody , with 0");
}

}  // namespace
}  // namespace scores
