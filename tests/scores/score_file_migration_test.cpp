/*
 * Checks how score files are treated across versions. migrationStep decides from the stored
 * settings version and whether the settings were read whole. removeOldScoreFiles then deletes the
 * files that older versions left, while sparing the pending score. Each test gets its own
 * ScratchFolder, and pathsIn points the current score paths into it.
 */
#include "scores/score_file_migration.h"

#include <gtest/gtest.h>

#include "scores/scratch_folder.h"

namespace tinselor {
namespace {

using test::ScratchFolder;

const char* const kOldFiles[] = {"table", "table.dec", "table.tmp", "easy", "hard"};

ScoreFilePaths pathsIn(const ScratchFolder& folder) {
    return {folder.path("table"), folder.path("easy"), folder.path("hard"), folder.path("pending")};
}

// The version must equal kScoreFilesVersion character for character, so a trailing blank or an
// extra digit counts as old. When the settings were not read whole, an old version only marks the
// files current instead of removing them.
TEST(ScoreFileMigration, OnlySettingsReadWholeCanCallTheFilesOld) {
    struct Case {
        const char* version;
        bool whole;
        MigrationStep step;
    };
    const Case cases[] = {
        {"1.22", true, MigrationStep::Nothing},
        {"1.22", false, MigrationStep::Nothing},
        {"1.21", true, MigrationStep::RemoveOldFiles},
        {"", true, MigrationStep::RemoveOldFiles},
        {"1.22 ", true, MigrationStep::RemoveOldFiles},
        {"1.220", true, MigrationStep::RemoveOldFiles},
        {"2.0", true, MigrationStep::RemoveOldFiles},
        // The default of a version the damaged settings lost, or one read among damaged lines.
        {"1.21", false, MigrationStep::MarkFilesCurrent},
        {"2.0", false, MigrationStep::MarkFilesCurrent},
    };
    for (const Case& c : cases)
        EXPECT_EQ(migrationStep(c.version, c.whole), c.step) << '"' << c.version << "\" whole " << c.whole;
    EXPECT_STREQ(kScoreFilesVersion, "1.22");
}

TEST(ScoreFileMigration, OldFilesGoButTheHeldScoreAndOtherFilesStay) {
    ScratchFolder folder;
    for (const char* name : kOldFiles) folder.write(name, "x");
    folder.write("other", "x");
    folder.write("pending", "x");
    // All five names in kOldFiles are removed, including the ones pathsIn gives for table, easy
    // and hard. The pending path and an unrelated file stay.
    removeOldScoreFiles(folder.files(), pathsIn(folder));
    for (const char* name : kOldFiles) EXPECT_FALSE(folder.exists(name)) << name;
    EXPECT_TRUE(folder.exists("other"));
    EXPECT_TRUE(folder.exists("pending")) << "a score not yet posted outlives any version";
}

// Only easy exists here. The other old names are missing, and removal goes on without failing.
TEST(ScoreFileMigration, FilesAlreadyGoneAreNoError) {
    ScratchFolder folder;
    folder.write("easy", "x");
    removeOldScoreFiles(folder.files(), pathsIn(folder));
    EXPECT_FALSE(folder.exists("easy"));
}

}  // namespace
}  // namespace tinselor
