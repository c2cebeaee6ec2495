/*
 * Checks the texts of the score service's requests: the percent-encoding of the player's name, the
 * fixed query each request carries per board, and the trimming of the configured base address.
 */
#include "scores/service_requests.h"

#include <gtest/gtest.h>

namespace tinselor {
namespace {

TEST(PercentEncoded, LeavesOnlyUnreservedCharactersAsTheyAre) {
    // Letters, digits and "-._~" pass through unchanged. Every other byte, including each byte of
    // a UTF-8 letter, becomes "%" and two upper-case hex digits. The zero byte case is built with
    // length 3 so the zero stays in the string.
    const std::pair<std::string, std::string> cases[] = {
        {"Tester", "Tester"},
        {"a-b.c_d~9", "a-b.c_d~9"},
        {"Tom & Jerry", "Tom%20%26%20Jerry"},
        {"#1", "%231"},
        {"a=b?c/d%e+f", "a%3Db%3Fc%2Fd%25e%2Bf"},
        {"Zo\xc3\xab", "Zo%C3%AB"},
        {std::string("a\0b", 3), "a%00b"},
        {"\r\n", "%0D%0A"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(percentEncoded(text), expected) << text;
}

TEST(ServiceRequests, ANameCannotAddToOrCutTheQuery) {
    EXPECT_EQ(scorePostRequest(kEasyBoardId, "Al & Bo #1", 1200),
              "/hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=Al%20%26%20Bo%20%231&score=1200");
    // Left unencoded, this name would add a second score parameter. Encoded, it stays inside
    // userID, and the negative score is sent as written.
    EXPECT_EQ(scorePostRequest(kHardBoardId, "x&score=999999", -5),
              "/hiscore/hiscore.php?action=addNew&gameID=tinselori&userID=x%26score%3D999999&score=-5");
}

TEST(ServiceRequests, TheBoardsAndTheVersionHaveFixedRequests) {
    EXPECT_EQ(boardRequest(kEasyBoardId),
              "/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=false&Submit=Submit");
    EXPECT_EQ(boardRequest(kHardBoardId),
              "/hiscore/hiscore.php?gameID=tinselori&action=getTop&limit=10&viewmode=ingame&dupes=false&Submit=Submit");
    EXPECT_EQ(versionRequest(), "/games.php?action=checkver&game=Tinselor");
}

// Every trailing slash is dropped, since each request begins with a slash of its own.
TEST(ServiceBase, DropsTheSlashesThatWouldDoubleTheRequestsOwn) {
    EXPECT_EQ(serviceBase("http://localhost:8080"), "http://localhost:8080");
    EXPECT_EQ(serviceBase("http://example.org/games/"), "http://example.org/games");
    EXPECT_EQ(serviceBase("http://example.org//"), "http://example.org");
}

}  // namespace
}  // namespace tinselor
