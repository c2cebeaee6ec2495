#include "platform/sim/memory_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tinselor::sim {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string Table = "/data/hs.tsl";
const std::string Boards = "/data/hse.tsl";

TEST(MemoryFiles, TheNthWriteFromNowFailsAloneAndLeavesTheOldFile) {
    for (int nth : {1, 2, 3}) {
        MemoryFiles files;
        std::string error;
        ASSERT_TRUE(files.writeAtomically(Table, "v0", error));
        files.failWrite(nth);
        for (int i = 1; i <= 4; ++i) {
            error.clear();
            const bool written = files.writeAtomically(Table, "v" + std::to_string(i), error);
            EXPECT_EQ(written, i != nth) << nth << ", write " << i;
            EXPECT_EQ(error.empty(), i != nth) << nth << ", write " << i;
            const std::string expected = "v" + std::to_string(i == nth ? i - 1 : i);
            EXPECT_EQ(files.read(Table).text, expected) << nth << ", write " << i;
        }
    }
}

TEST(MemoryFiles, FailuresCountWritesToAnyFileAndCanBeSetTwice) {
    MemoryFiles files;
    files.failWrite(2);
    files.failWrite(3);
    std::string error;
    EXPECT_TRUE(files.writeAtomically(Table, "table", error));
    EXPECT_FALSE(files.writeAtomically(Boards, "easy", error));
    EXPECT_THAT(error, HasSubstr(Boards));
    EXPECT_FALSE(files.writeAtomically(Table, "table again", error));
    EXPECT_TRUE(files.writeAtomically(Boards, "easy", error));
    EXPECT_EQ(files.read(Table).text, "table");
    EXPECT_EQ(files.read(Boards).text, "easy");
    EXPECT_THAT(files.writesTried(), ElementsAre(Table, Boards, Table, Boards));
}

}  // namespace
}  // namespace tinselor::sim
