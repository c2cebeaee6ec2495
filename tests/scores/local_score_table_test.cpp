/*
 * Tests LocalScoreTable, the ten-entry local score list: its default contents, where insert places
 * a new score, the exact text save writes, and how load sorts files into Loaded, Missing or
 * Damaged. A saved file is a checksum line followed by one line per entry of quoted name, points
 * and a date between # signs, each ending in CRLF. Load checks the checksum and the form of every
 * line and falls back to the default table when anything is wrong. Tests work in a ScratchFolder
 * whose fault hooks can make a write fail.
 */
#include "scores/local_score_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "scores/scratch_folder.h"

namespace tinselor {
namespace {

using test::ScratchFolder;

// One default entry exactly as save writes it.
const std::string kDefaultLine = "\"Nobody\",0,#1900-01-01#\r\n";

// Concatenates `times` copies of `line`; zero gives empty text.
std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// The whole default file; the test pins its checksum line as 8839.
const std::string kDefaultFile = "8839\r\n" + repeated(kDefaultLine, 10);

// Ten entries named "p1".."p10" with the given points, so moves can be traced by name.
LocalScoreTable tableWithPoints(const std::array<int32_t, 10>& points) {
    LocalScoreTable table;
    // Names p1 to p10 in place order with default dates, so each move can be traced by name.
    for (size_t i = 0; i < points.size(); ++i) table.entries[i] = {"p" + std::to_string(i + 1), points[i], {}};
    return table;
}

TEST(LocalScoreTable, DefaultTableHasChecksum8839) {
    LocalScoreTable table;
    // A change made before reset shows that reset restores every entry, not only the checksum.
    table.entries[3].points = 7;
    table.reset();
    EXPECT_EQ(table.checksumText(), "8839");
    EXPECT_EQ(table.entries[3], ScoreEntry{});
}

TEST(LocalScoreTable, InsertBelowAnEqualScoreAndDropTheLast) {
    // The new 150 goes below the 150 already there, taking third place, and p10 falls off.
    LocalScoreTable table = tableWithPoints({200, 150, 100, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(table.insert({"new", 150, {}}));
    const char* names[] = {"p1", "p2", "new", "p3", "p4", "p5", "p6", "p7", "p8", "p9"};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(table.entries[i].name, names[i]) << "position " << i + 1;
    EXPECT_EQ(table.entries[2].points, 150);
}

TEST(LocalScoreTable, InsertLandsAboveTheFirstScoreItStrictlyBeats) {
    const struct {
        int32_t points;
        std::optional<size_t> position;  // 0-based; nothing when the table stays as it was
    } cases[] = {
        {101, 0}, {95, 1}, {11, 9}, {10, std::nullopt}, {-3, std::nullopt},
    };
    // 101 beats the top, 95 beats 90, 11 beats only the last 10; 10 ties the last and -3 beats
    // nothing, so neither enters.
    const LocalScoreTable before = tableWithPoints({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    for (const auto& c : cases) {
        LocalScoreTable table = before;
        EXPECT_EQ(table.insert({"new", c.points, {}}), c.position.has_value()) << c.points;
        if (c.position) {
            EXPECT_EQ(table.entries[*c.position].name, "new") << c.points;
            // A score landing last replaces p10; any higher one pushes p9 down to last.
            EXPECT_EQ(table.entries[9].name, *c.position == 9 ? "new" : "p9") << c.points;
        } else {
            EXPECT_EQ(table.entries, before.entries) << c.points;
        }
    }
}

TEST(LocalScoreTable, ZeroDoesNotEnterTheDefaultTable) {
    LocalScoreTable table;
    // Every default entry has 0 points, so 0 beats none and insert reports false.
    EXPECT_FALSE(table.insert({"Zed", 0, {}}));
    EXPECT_EQ(table.entries, LocalScoreTable{}.entries);
}

TEST(LocalScoreTable, SavesTheExactFileLayout) {
    ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(LocalScoreTable{}.save(folder.files(), folder.path("scores"), error)) << error;
    // Byte for byte the default layout, checksum line included.
    EXPECT_EQ(folder.read("scores"), kDefaultFile);
}

TEST(LocalScoreTable, EveryPlaceSurvivesSaveAndLoad) {
    ScratchFolder folder;
    LocalScoreTable saved;
    // The int32 extremes, a comma in a name, an empty name, a non-ASCII UTF-8 name and times of
    // day must all survive the round trip.
    saved.entries[0] = {"Ann, the best", 2147483647, {2024, 12, 31, 23, 59, 59}};
    saved.entries[4] = {"Zero day", 5, {1899, 12, 30, 8, 0, 0}};
    saved.entries[8] = {"", -2147483647 - 1, {2001, 2, 3, 0, 0, 0}};
    saved.entries[9] = {"\xC3\xA9lodie", 17, {2025, 1, 2, 3, 4, 5}};
    std::string error;
    ASSERT_TRUE(saved.save(folder.files(), folder.path("scores"), error)) << error;

    LocalScoreTable loaded;
    std::string problem;
    EXPECT_EQ(loaded.load(folder.files(), folder.path("scores"), problem), LoadOutcome::Loaded) << problem;
    EXPECT_EQ(loaded.entries, saved.entries);
}

TEST(LocalScoreTable, NegativeChecksumIsWrittenWithItsSignAndReadsBack) {
    ScratchFolder folder;
    LocalScoreTable saved;
    // Ten entries of -100000 drive the checksum below zero; the test relies only on its sign.
    for (ScoreEntry& entry : saved.entries) entry.points = -100000;
    ASSERT_EQ(saved.checksumText().front(), '-');
    std::string error;
    ASSERT_TRUE(saved.save(folder.files(), folder.path("scores"), error)) << error;
    // The first line is the checksum text, minus sign kept, then CRLF.
    EXPECT_EQ(folder.read("scores").substr(0, saved.checksumText().size() + 2), saved.checksumText() + "\r\n");

    LocalScoreTable loaded;
    std::string problem;
    EXPECT_EQ(loaded.load(folder.files(), folder.path("scores"), problem), LoadOutcome::Loaded) << problem;
    EXPECT_EQ(loaded.entries, saved.entries);
}

TEST(LocalScoreTable, MissingFileGivesTheDefaultsWithoutComplaint) {
    ScratchFolder folder;
    // The table is filled first to show that Missing resets it to the defaults.
    LocalScoreTable table = tableWithPoints({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    std::string problem;
    EXPECT_EQ(table.load(folder.files(), folder.path("scores"), problem), LoadOutcome::Missing);
    EXPECT_EQ(table.entries, LocalScoreTable{}.entries);
    EXPECT_TRUE(problem.empty());
}

TEST(LocalScoreTable, ShortOrLongFilesLoadWhenTheChecksumMatches) {
    // A checksum line alone, three entries without a final line end, and LF line ends all load.
    const char* cases[][2] = {
        {"checksum line alone", "8839\r\n"},
        {"three entries",
         "8839\r\n\"Nobody\",0,#1900-01-01#\r\n\"Nobody\",0,#1900-01-01#\r\n\"Nobody\",0,#1900-01-01#"},
        {"LF line ends", "8839\n\"Nobody\",0,#1900-01-01#\n"},
    };
    for (const auto& [what, contents] : cases) {
        ScratchFolder folder;
        folder.write("scores", contents);
        LocalScoreTable table;
        std::string problem;
        EXPECT_EQ(table.load(folder.files(), folder.path("scores"), problem), LoadOutcome::Loaded)
            << what << ": " << problem;
    }

    ScratchFolder folder;
    // An eleventh line is ignored; its 999 does not enter, so the table stays default.
    folder.write("scores", kDefaultFile + "\"Eleventh\",999,#2024-01-01#\r\n");
    LocalScoreTable table;
    std::string problem;
    EXPECT_EQ(table.load(folder.files(), folder.path("scores"), problem), LoadOutcome::Loaded) << problem;
    EXPECT_EQ(table.entries, LocalScoreTable{}.entries);
}

TEST(LocalScoreTable, DamagedFilesResetTheTableAndSaySo) {
    // Each file would load as the default table if the damage were overlooked.
    const std::string rest = repeated(kDefaultLine, 9);
    const char* const firstLines[][2] = {
        {"empty file", nullptr},
        {"wrong checksum", "8840\r\n"},
        {"blank after checksum", "8839 \r\n"},
        {"blank before checksum", " 8839\r\n"},
        {"leading zero", "08839\r\n"},
        {"score not a number", "8839\r\n\"Nobody\",zero,#1900-01-01#\r\n"},
        {"score empty", "8839\r\n\"Nobody\",,#1900-01-01#\r\n"},
        {"no such date", "8839\r\n\"Nobody\",0,#1900-02-30#\r\n"},
        {"date without #", "8839\r\n\"Nobody\",0,1900-01-01\r\n"},
        {"name without quotes", "8839\r\nNobody,0,#1900-01-01#\r\n"},
        {"name unclosed", "8839\r\n\"Nobody,0,#1900-01-01#\r\n"},
        {"field missing", "8839\r\n\"Nobody\",0\r\n"},
        {"field extra", "8839\r\n\"Nobody\",0,#1900-01-01#,1\r\n"},
        {"blank line", "8839\r\n\r\n"},
    };
    for (const auto& [what, start] : firstLines) {
        ScratchFolder folder;
        // A null start writes an empty file.
        folder.write("scores", start ? start + rest : "");
        LocalScoreTable table = tableWithPoints({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
        std::string problem;
        // Each case is Damaged, resets the table and leaves a message in `problem`.
        EXPECT_EQ(table.load(folder.files(), folder.path("scores"), problem), LoadOutcome::Damaged) << what;
        EXPECT_EQ(table.entries, LocalScoreTable{}.entries) << what;
        EXPECT_FALSE(problem.empty()) << what;
    }
}

TEST(LocalScoreTable, UnreadableFileCountsAsDamaged) {
    ScratchFolder folder;
    // A folder in the file's place cannot be read as a file, and that counts as damage naming the
    // path.
    std::filesystem::create_directory(folder.path("scores"));
    LocalScoreTable table;
    std::string problem;
    EXPECT_EQ(table.load(folder.files(), folder.path("scores"), problem), LoadOutcome::Damaged);
    EXPECT_NE(problem.find("scores"), std::string::npos) << problem;
}

TEST(LocalScoreTable, FailedSaveKeepsTheOldFile) {
    ScratchFolder folder;
    folder.write("scores", kDefaultFile);
    // The failed write leaves the file as it was.
    folder.faults().failNext(testing::FaultyDiskCalls::Stage::Write);
    LocalScoreTable table = tableWithPoints({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    std::string error;
    EXPECT_FALSE(table.save(folder.files(), folder.path("scores"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.read("scores"), kDefaultFile);

    // A path under a plain file fails as well.
    folder.write("not-a-folder", "");
    EXPECT_FALSE(table.save(folder.files(), folder.path("not-a-folder/scores"), error));
}

TEST(LocalScoreTable, NamesThatWouldBreakTheFileAreMadeSafe) {
    ScratchFolder folder;
    LocalScoreTable table;
    // insert rewrites the name: quotes become apostrophes and CR and LF each become a space.
    ASSERT_TRUE(table.insert({"Say \"hi\"\r\nnow", 50, {}}));
    EXPECT_EQ(table.entries[0].name, "Say 'hi'  now");
    std::string error;
    ASSERT_TRUE(table.save(folder.files(), folder.path("scores"), error)) << error;
    LocalScoreTable loaded;
    std::string problem;
    EXPECT_EQ(loaded.load(folder.files(), folder.path("scores"), problem), LoadOutcome::Loaded) << problem;
    EXPECT_EQ(loaded.entries, table.entries);

    // Set directly, bypassing insert and load: refused rather than written unreadable.
    table.entries[1].name = "bad\"name";
    // A quote placed straight into a name makes save refuse and report an error.
    EXPECT_FALSE(table.save(folder.files(), folder.path("scores"), error));
    EXPECT_FALSE(error.empty());
    // The file on disk is still the earlier save, with no trace of the refused name.
    EXPECT_EQ(folder.read("scores").find("bad"), std::string::npos);
}

TEST(LocalScoreTable, ACarriageReturnInsideANameLoadsAndCanBeSavedAgain) {
    // Written by hand or by another program: a CR alone does not end a line, so it reads.
    LocalScoreTable written;
    written.entries[0] = ScoreEntry{"Ann\rBob", 70, {2024, 12, 24, 18, 30, 0}};
    // The checksum comes from a table holding the name with its raw CR, so the file passes the
    // checksum.
    std::string contents = written.checksumText() + "\r\n\"Ann\rBob\",70,#2024-12-24 18:30:00#\r\n";
    for (int i = 1; i < 10; ++i) contents += kDefaultLine;
    ScratchFolder folder;
    folder.write("scores", contents);

    LocalScoreTable loaded;
    std::string problem;
    ASSERT_EQ(loaded.load(folder.files(), folder.path("scores"), problem), LoadOutcome::Loaded) << problem;
    // The CR is loaded as a space.
    EXPECT_EQ(loaded.entries[0].name, "Ann Bob");
    EXPECT_EQ(loaded.entries[0].points, 70);
    std::string error;
    ASSERT_TRUE(loaded.save(folder.files(), folder.path("scores"), error)) << error;
    LocalScoreTable reloaded;
    EXPECT_EQ(reloaded.load(folder.files(), folder.path("scores"), problem), LoadOutcome::Loaded) << problem;
    // Saving and loading again gives the same entries, so the cleaned name is stable.
    EXPECT_EQ(reloaded.entries, loaded.entries);
}

}  // namespace
}  // namespace tinselor
