/*
 * Tests readRequest, which turns a path and raw query into one alternative of Request: ScorePost,
 * BoardQuery for the game, PageQuery for the web page, VersionQuery, Refusal for bad fields on a
 * known path, or NotFound for any other path. The gameID chooses the board, tinselore for easy and
 * tinselori for hard, and field order does not matter.
 */
#include "requests.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

// The one path that serves posts, the game's board and the page.
constexpr const char* kScores = "/hiscore/hiscore.php";

TEST(ReadRequest, APostAsTheGameSendsIt) {
    const Request request =
        readRequest(kScores, "action=addNew&gameID=tinselore&userID=Al%20%26%20Bo%20%231&score=1200");
    const auto* post = std::get_if<ScorePost>(&request);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->board, Board::Easy);
    EXPECT_EQ(post->name, "Al & Bo #1");
    EXPECT_EQ(post->score, 1200);

    const Request reordered = readRequest(kScores, "score=7&userID=Bo&gameID=tinselori&action=addNew");
    ASSERT_TRUE(std::holds_alternative<ScorePost>(reordered));
    EXPECT_EQ(std::get<ScorePost>(reordered).board, Board::Hard);
}

TEST(ReadRequest, ScoresFromOneToWhatAGameCanReach) {
    struct Case {
        const char* board;
        const char* score;
        bool accepted;
    };
    // Scores run from 1 to a maximum per board, 3725 easy and 20075 hard; leading zeros are read,
    // while signs, decimals, hex, blanks, text and numbers too large are refused.
    const Case cases[] = {
        {"tinselore", "1", true},      {"tinselore", "3725", true},   {"tinselore", "3726", false},
        {"tinselori", "20075", true},  {"tinselori", "20076", false}, {"tinselore", "0", false},
        {"tinselore", "-5", false},    {"tinselore", "007", true},    {"tinselore", "99999999999999999999", false},
        {"tinselore", "12.5", false},  {"tinselore", "+12", false},   {"tinselore", "%2012", false},
        {"tinselore", "12abc", false}, {"tinselore", "", false},      {"tinselore", "0x10", false},
    };
    for (const Case& c : cases) {
        const std::string query = std::string("action=addNew&gameID=") + c.board + "&userID=Ann&score=" + c.score;
        EXPECT_EQ(std::holds_alternative<ScorePost>(readRequest(kScores, query)), c.accepted)
            << c.board << " " << c.score;
    }
}

TEST(ReadRequest, RefusesBrokenPosts) {
    // Refused: an unknown board, each missing field, an empty, undecodable or line-breaking name,
    // a repeated score even when the first is valid, and an action in the wrong case or absent.
    const char* refused[] = {
        "action=addNew&gameID=tinselora&userID=Ann&score=5",
        "action=addNew&userID=Ann&score=5",
        "action=addNew&gameID=tinselore&score=5",
        "action=addNew&gameID=tinselore&userID=Ann",
        "action=addNew&gameID=tinselore&userID=&score=5",
        "action=addNew&gameID=tinselore&userID=A%0Ann&score=5",
        "action=addNew&gameID=tinselore&userID=A%ZZ&score=5",
        "action=addNew&gameID=tinselore&userID=Ann&score=5&score=3000",
        "action=addnew&gameID=tinselore&userID=Ann&score=5",
        "gameID=tinselore&userID=Ann&score=5",
    };
    for (const char* query : refused) {
        EXPECT_TRUE(std::holds_alternative<Refusal>(readRequest(kScores, query))) << query;
    }
}

TEST(ReadRequest, TheGamesBoardRequestAndItsLimits) {
    const Request request =
        readRequest(kScores, "gameID=tinselori&action=getTop&limit=10&viewmode=ingame&dupes=false&Submit=Submit");
    const auto* board = std::get_if<BoardQuery>(&request);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->board, Board::Hard);
    EXPECT_EQ(board->limit, 10);
    // dupes=false asks for one line per name; without it every post is its own line, as the second
    // query shows.
    EXPECT_TRUE(board->bestPerName);

    const auto withDupes =
        std::get<BoardQuery>(readRequest(kScores, "gameID=tinselore&action=getTop&limit=3&viewmode=ingame"));
    EXPECT_EQ(withDupes.limit, 3);
    EXPECT_FALSE(withDupes.bestPerName);
    // A limit above the in-game maximum is lowered to kInGameLines rather than refused, while
    // zero, text, a missing limit or a missing or unknown board is refused.
    EXPECT_EQ(
        std::get<BoardQuery>(readRequest(kScores, "gameID=tinselore&action=getTop&limit=500&viewmode=ingame")).limit,
        kInGameLines);

    for (const char* query :
         {"gameID=tinselore&action=getTop&limit=0&viewmode=ingame",
          "gameID=tinselore&action=getTop&limit=ten&viewmode=ingame", "gameID=tinselore&action=getTop&viewmode=ingame",
          "action=getTop&limit=10&viewmode=ingame", "gameID=nope&action=getTop&limit=10&viewmode=ingame"}) {
        EXPECT_TRUE(std::holds_alternative<Refusal>(readRequest(kScores, query))) << query;
    }
}

TEST(ReadRequest, AnyOtherViewmodeAndTheRootAreThePage) {
    // Any viewmode other than ingame, or none, gives the page; its limit is capped at kPageLines
    // and defaults to it, and a negative one is refused. The root path is the page with one line
    // per name.
    const auto page = std::get<PageQuery>(readRequest(kScores, "gameID=tinselore&action=getTop&limit=20&viewmode=web"));
    EXPECT_EQ(page.limit, 20);
    EXPECT_FALSE(page.bestPerName);
    EXPECT_EQ(std::get<PageQuery>(readRequest(kScores, "action=getTop&limit=5000")).limit, kPageLines);
    EXPECT_EQ(std::get<PageQuery>(readRequest(kScores, "action=getTop")).limit, kPageLines);
    const auto root = std::get<PageQuery>(readRequest("/", ""));
    EXPECT_EQ(root.limit, kPageLines);
    EXPECT_TRUE(root.bestPerName);
    EXPECT_TRUE(std::holds_alternative<Refusal>(readRequest(kScores, "action=getTop&limit=-1")));
}

TEST(ReadRequest, TheVersionCheckAndUnknownPaths) {
    EXPECT_TRUE(std::holds_alternative<VersionQuery>(readRequest("/games.php", "action=checkver&game=Tinselor")));
    EXPECT_TRUE(std::holds_alternative<Refusal>(readRequest("/games.php", "action=checkver&game=Other")));
    EXPECT_TRUE(std::holds_alternative<Refusal>(readRequest("/games.php", "game=Tinselor")));
    for (const char* path : {"/hiscore/", "/hiscore/hiscore.php/x", "/games.php.bak", "/favicon.ico", ""}) {
        EXPECT_TRUE(std::holds_alternative<NotFound>(readRequest(path, "action=checkver&game=Tinselor"))) << path;
    }
}

}  // namespace
}  // namespace scores
