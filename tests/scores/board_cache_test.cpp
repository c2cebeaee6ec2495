/*
 * Tests the cached board files: saveBoards writes each board as one quoted line ending in CRLF,
 * Boards::load reads both files back into raw text plus ten spoken places, and completeBoardText
 * pads a board to ten entries. Each test works in a fresh ScratchFolder, writing files either by
 * hand or through saveBoards, then loads them into a new Boards and compares. In the spoken form
 * every comma of an entry becomes " , with ", and an empty place reads as kEmptyLine.
 */
#include "scores/board_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scores/scratch_folder.h"

namespace tinselor {
namespace {

using test::ScratchFolder;

// The spoken form of the "nobody,0" padding entry, which fills every place a board leaves empty.
const std::string kEmptyLine = "nobody , with 0";

// Builds "p1,100|p2,200|..." up to `entries`, with a bar only between entries, so boardOf(2) is
// "p1,100|p2,200" and boardOf(0) is empty.
std::string boardOf(int entries) {
    std::string text;
    for (int i = 1; i <= entries; ++i)
        text += (i > 1 ? "|" : "") + ("p" + std::to_string(i)) + "," + std::to_string(i * 100);
    return text;
}

TEST(Boards, RoundTripWritesOneQuotedLineEach) {
    ScratchFolder folder;
    const std::string easy = boardOf(10);
    // Two hand-written entries, one of them negative, then eight generated ones make exactly ten,
    // so nothing is padded.
    const std::string hard = "Ann,5|Bob,-3|" + boardOf(8);
    std::string error;
    ASSERT_TRUE(saveBoards(folder.files(), folder.path("easy"), folder.path("hard"), easy, hard, error)) << error;
    EXPECT_EQ(folder.read("easy"), "\"" + easy + "\"\r\n");

    Boards boards;
    boards.load(folder.files(), folder.path("easy"), folder.path("hard"));
    EXPECT_EQ(boards.easyText, easy);
    EXPECT_EQ(boards.hardText, hard);
    EXPECT_EQ(boards.easy[0], "p1 , with 100");
    EXPECT_EQ(boards.easy[9], "p10 , with 1000");
    EXPECT_EQ(boards.hard[0], "Ann , with 5");
    EXPECT_EQ(boards.hard[1], "Bob , with -3");
    // The tenth place holds the eighth generated entry, because the two hand-written entries come
    // first.
    EXPECT_EQ(boards.hard[9], "p8 , with 800");
}

TEST(Boards, MissingFilesGiveTenEmptyPlaces) {
    ScratchFolder folder;
    Boards boards;
    boards.load(folder.files(), folder.path("easy"), folder.path("hard"));
    // Every one of the kSize places on both boards holds the padding, while the raw text stays
    // empty rather than padded.
    for (size_t i = 0; i < Boards::kSize; ++i) {
        EXPECT_EQ(boards.easy[i], kEmptyLine);
        EXPECT_EQ(boards.hard[i], kEmptyLine);
    }
    EXPECT_EQ(boards.easyText, "");
    // A default-constructed Boards already holds the same padding, so loading missing files
    // matches a fresh object.
    EXPECT_EQ(Boards{}.hard, boards.hard);
}

TEST(Boards, ShortBoardsAreFilledAndLongOnesCut) {
    ScratchFolder folder;
    // A three-entry board and a twelve-entry board, to check filling and cutting in one load.
    folder.write("easy", "\"" + boardOf(3) + "\"\r\n");
    folder.write("hard", "\"" + boardOf(12) + "\"\r\n");
    Boards boards;
    boards.load(folder.files(), folder.path("easy"), folder.path("hard"));

    EXPECT_EQ(boards.easy[2], "p3 , with 300");
    // Places four to ten of the short board are padding.
    for (size_t i = 3; i < Boards::kSize; ++i) EXPECT_EQ(boards.easy[i], kEmptyLine) << i;
    // Only the first ten entries become places, so p11 and p12 are not spoken.
    EXPECT_EQ(boards.hard[9], "p10 , with 1000");
    EXPECT_EQ(boards.hardText, boardOf(12));  // the raw text is kept whole
}

TEST(Boards, EveryCommaInAnEntryIsSpoken) {
    ScratchFolder folder;
    folder.write("easy", "\"Smith, J,42\"\r\n");
    Boards boards;
    boards.load(folder.files(), folder.path("easy"), folder.path("hard"));
    // Both commas are replaced, and the space after the first one stays, which is why two spaces
    // come before "J".
    EXPECT_EQ(boards.easy[0], "Smith , with  J , with 42");
}

TEST(Boards, FileThatIsNotOneQuotedStringCountsAsMissing) {
    // An empty file, text without quotes, a quote never closed, and text after the closing quote.
    const char* cases[] = {"", "p1,100|p2,200\r\n", "\"p1,100", "\"p1,100\" extra\r\n"};
    for (const char* contents : cases) {
        ScratchFolder folder;
        folder.write("easy", contents);
        Boards boards;
        boards.load(folder.files(), folder.path("easy"), folder.path("hard"));
        // Each case loads exactly like a missing file: padded places and empty raw text.
        EXPECT_EQ(boards.easy, Boards{}.easy) << contents;
        EXPECT_EQ(boards.easyText, "") << contents;
    }
}

// A double quote is cached as an apostrophe and each CR or LF as one space, so a CRLF pair becomes
// two spaces.
TEST(Boards, QuotesAndLineBreaksAreCachedAsTheLocalTableWouldWriteThem) {
    struct Case {
        const char* sent;
        const char* cached;
    };
    const Case cases[] = {
        {"Bob \"Q\",40|Ann,5", "Bob 'Q',40|Ann,5"},
        {"Multi\r\nLine,7|Cara\rReturn,3|Dan\nFeed,2", "Multi  Line,7|Cara Return,3|Dan Feed,2"},
        {"\"\"\",1", "''',1"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        std::string error;
        // The same text is sent for both boards so one case checks both files.
        ASSERT_TRUE(saveBoards(folder.files(), folder.path("easy"), folder.path("hard"), c.sent, c.sent, error))
            << error;
        EXPECT_EQ(folder.read("easy"), "\"" + std::string(c.cached) + "\"\r\n") << c.sent;
        Boards boards;
        boards.load(folder.files(), folder.path("easy"), folder.path("hard"));
        EXPECT_EQ(boards.easyText, c.cached) << c.sent;
        EXPECT_EQ(boards.hardText, c.cached) << c.sent;
    }
}

// A cache edited by hand with a line break inside its quotes would load as it stands and then be
// saved differently; it is made safe on load, so what is read is what the next save writes.
TEST(Boards, ALineBreakInsideACachedBoardIsMadeSafeOnLoad) {
    ScratchFolder folder;
    folder.write("easy", "\"Ann\rB,5|Cy,3\"\r\n");
    folder.write("hard", "\"Dee,9\"\r\n");
    Boards boards;
    boards.load(folder.files(), folder.path("easy"), folder.path("hard"));
    // The CR in the file is loaded as a space.
    EXPECT_EQ(boards.easyText, "Ann B,5|Cy,3");
    EXPECT_EQ(boards.easy[0], "Ann B , with 5");

    std::string error;
    ASSERT_TRUE(
        saveBoards(folder.files(), folder.path("easy2"), folder.path("hard2"), boards.easyText, boards.hardText, error))
        << error;
    Boards again;
    again.load(folder.files(), folder.path("easy2"), folder.path("hard2"));
    EXPECT_EQ(again.easyText, boards.easyText);
}

TEST(Boards, FailedSaveKeepsThatBoardsOldFileAndStillSavesTheOther) {
    ScratchFolder folder;
    folder.write("easy", "\"old\"\r\n");
    folder.write("hard", "\"old\"\r\n");
    // Only the first write fails, and that one belongs to the easy board; the hard board is still
    // written.
    folder.faults().failNext(testing::FaultyDiskCalls::Stage::Write);  // the first save, the easy board's
    std::string error;
    EXPECT_FALSE(saveBoards(folder.files(), folder.path("easy"), folder.path("hard"), "Cal,4", "Ann,5", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.read("easy"), "\"old\"\r\n");
    EXPECT_EQ(folder.read("hard"), "\"Ann,5\"\r\n");

    // A plain file used as a folder makes any path under it unwritable.
    folder.write("not-a-folder", "");
    EXPECT_FALSE(
        saveBoards(folder.files(), folder.path("easy"), folder.path("not-a-folder/hard"), "Bob,6", "Ann,5", error));
    // The error names the failing path, while the easy board in the same call is still saved.
    EXPECT_NE(error.find("not-a-folder/hard"), std::string::npos) << error;
    EXPECT_EQ(folder.read("easy"), "\"Bob,6\"\r\n");
}

TEST(CompleteBoardText, PadsToTenEntries) {
    // Three entries get seven padding entries.
    EXPECT_EQ(completeBoardText("a,3|b,2|c,1"),
              "a,3|b,2|c,1|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0");
    EXPECT_EQ(completeBoardText(boardOf(9)), boardOf(9) + "|nobody,0");
    // Ten entries come back unchanged, and more than ten are not cut.
    EXPECT_EQ(completeBoardText(boardOf(10)), boardOf(10));
    EXPECT_EQ(completeBoardText(boardOf(12)), boardOf(12));
}

}  // namespace
}  // namespace tinselor
