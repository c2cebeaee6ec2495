// Several services behind one proxy, sharing one database: what one is told, the others answer.
#include <httplib.h>

#include <gtest/gtest.h>

#include "board_text.h"
#include "running_service.h"
#include "test_database.h"

namespace scores {
namespace {

class SharedDatabase : public ::testing::TestWithParam<test::StoreKind> {
protected:
    test::TestDatabase database_{GetParam()};
};

std::string get(int port, const std::string& target) {
    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Get(target.c_str());
    return answer ? answer->body : "(no answer)";
}

TEST_P(SharedDatabase, APostToOneServiceIsOnTheBoardOfEveryOther) {
    ServiceOptions options;
    options.db = database_.location();
    test::RunningService first(options), second(options), third(options);
    const std::string post = "/hiscore/hiscore.php?action=addNew&gameID=tinselore&score=";
    EXPECT_EQ(get(first.port(), post + "70&userID=Ann"), "1");
    EXPECT_EQ(get(second.port(), post + "80&userID=Bo"), "1");
    EXPECT_EQ(get(third.port(), post + "90&userID=ann"), "1");
    const std::string board =
        "/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=false";
    for (const auto* service : {&first, &second, &third})
        EXPECT_EQ(get(service->port(), board), inGameBoardText({{"ann", 90}, {"Bo", 80}}));
}

INSTANTIATE_TEST_SUITE_P(EveryStore, SharedDatabase, ::testing::ValuesIn(test::kEveryStoreKind),
                         [](const auto& info) { return test::kindName(info.param); });

}  // namespace
}  // namespace scores
