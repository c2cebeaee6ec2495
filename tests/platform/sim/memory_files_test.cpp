/*
 * Tests an in-memory file store used by the simulation. Writes can be made to fail by count: each
 * failWrite(n) marks the nth write from that call on, counted across all paths, and a failed write
 * leaves the old contents in place. Every attempted write is logged in order. Another MemoryFiles
 * can be shown read-only under a folder: reads fall through to it, while writes and removals stay
 * in this store.
 */
#include "platform/sim/memory_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tinselor::sim {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two separate paths, so the test can show that failure counting spans files.
const std::string Table = "/data/hs.tsl";
const std::string Boards = "/data/hse.tsl";

TEST(MemoryFiles, TheNthWriteFromNowFailsAloneAndLeavesTheOldFile) {
    // Each nth gets a fresh store, a "v0" baseline and four writes. For nth = 2 the file reads v1,
    // v1, v3, v4 after writes 1 to 4.
    for (int nth : {1, 2, 3}) {
        MemoryFiles files;
        std::string error;
        ASSERT_TRUE(files.writeAtomically(Table, "v0", error));
        // Set after the baseline, so the baseline is not counted: write 1 below is the first write
        // from now.
        files.failWrite(nth);
        for (int i = 1; i <= 4; ++i) {
            error.clear();
            const bool written = files.writeAtomically(Table, "v" + std::to_string(i), error);
            EXPECT_EQ(written, i != nth) << nth << ", write " << i;
            EXPECT_EQ(error.empty(), i != nth) << nth << ", write " << i;
            // On the failing write the file still holds the previous version, i - 1.
            const std::string expected = "v" + std::to_string(i == nth ? i - 1 : i);
            EXPECT_EQ(files.read(Table).text, expected) << nth << ", write " << i;
        }
    }
}

// Both marks stay in force. Write 1 succeeds, writes 2 and 3 fail, and write 4 succeeds, whichever
// file each one targets.
TEST(MemoryFiles, FailuresCountWritesToAnyFileAndCanBeSetTwice) {
    MemoryFiles files;
    files.failWrite(2);
    files.failWrite(3);
    std::string error;
    EXPECT_TRUE(files.writeAtomically(Table, "table", error));
    EXPECT_FALSE(files.writeAtomically(Boards, "easy", error));
    // The error names the path whose write failed.
    EXPECT_THAT(error, HasSubstr(Boards));
    EXPECT_FALSE(files.writeAtomically(Table, "table again", error));
    EXPECT_TRUE(files.writeAtomically(Boards, "easy", error));
    EXPECT_EQ(files.read(Table).text, "table");
    EXPECT_EQ(files.read(Boards).text, "easy");
    // Failed attempts are logged too, so all four writes appear.
    EXPECT_THAT(files.writesTried(), ElementsAre(Table, Boards, Table, Boards));
}

// Many tests show one shared sound folder: what each writes or removes there is its own, and the
// shared folder, here another MemoryFiles, never changes.
TEST(MemoryFiles, AFolderShownReadOnlyIsReadThroughAndNeverChanged) {
    MemoryFiles shared;
    std::string error;
    ASSERT_TRUE(shared.writeAtomically("/fixture/menu/main1.wav", "main one", error));
    ASSERT_TRUE(shared.writeAtomically("/fixture/intro.mp3", "song", error));
    MemoryFiles files;
    // Paths under /game/sounds read through to the same relative path under /fixture in shared.
    files.showReadOnly("/game/sounds", shared, "/fixture");

    EXPECT_EQ(files.read("/game/sounds/menu/main1.wav").text, "main one");
    const OpenedFile song = files.open("/game/sounds/intro.mp3", 100);
    ASSERT_EQ(song.status, FileContents::Status::Read) << song.error;
    // The reader sees the four bytes of "song".
    EXPECT_EQ(song.reader->size(), 4u);
    EXPECT_TRUE(files.exists("/game/sounds/intro.mp3"));
    EXPECT_EQ(files.read("/game/sounds/none.wav").status, FileContents::Status::Missing);
    // Only paths under the shown folder fall through.
    EXPECT_EQ(files.read("/elsewhere/menu/main1.wav").status, FileContents::Status::Missing);

    // The write lands in files' own store and hides the shared copy from then on.
    ASSERT_TRUE(files.writeAtomically("/game/sounds/menu/main1.wav", "a test's own", error));
    EXPECT_EQ(files.read("/game/sounds/menu/main1.wav").text, "a test's own");
    // Removing a shared-only file hides it, even though shared still has it.
    EXPECT_TRUE(files.remove("/game/sounds/intro.mp3"));
    EXPECT_FALSE(files.exists("/game/sounds/intro.mp3"));
    EXPECT_EQ(files.open("/game/sounds/intro.mp3", 100).status, FileContents::Status::Missing);
    EXPECT_TRUE(files.remove("/game/sounds/menu/main1.wav"));
    EXPECT_EQ(files.read("/game/sounds/menu/main1.wav").status, FileContents::Status::Missing)
        << "removing a test's own file does not bring the shared one back";
    // After a removal, the path can be written again as the store's own file.
    ASSERT_TRUE(files.writeAtomically("/game/sounds/intro.mp3", "again", error));
    EXPECT_EQ(files.read("/game/sounds/intro.mp3").text, "again");

    EXPECT_EQ(shared.read("/fixture/menu/main1.wav").text, "main one");
    EXPECT_EQ(shared.read("/fixture/intro.mp3").text, "song");
    // shared logged only its two setup writes, so nothing done through files reached it.
    EXPECT_THAT(shared.writesTried(), ElementsAre("/fixture/menu/main1.wav", "/fixture/intro.mp3"));
}

}  // namespace
}  // namespace tinselor::sim
