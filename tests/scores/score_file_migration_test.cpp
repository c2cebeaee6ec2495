#include "scores/score_file_migration.h"

#include <gtest/gtest.h>

#include "scores/scratch_folder.h"

namespace tinselor {
namespace {

using test::ScratchFolder;

const char* const kOldFiles[] = {"table", "table.dec", "table.tmp", "easy", "hard"};

ScoreFilePaths pathsIn(const ScratchFolder& folder) {
    return {folder.path("table"), folder.path("easy"), folder.path("hard"), folder.path("pending"),
            folder.path("pending board")};
}

TEST(ScoreFileMigration, CurrentVersionKeepsEveryFile) {
    ScratchFolder folder;
    for (const char* name : kOldFiles) folder.write(name, "x");
    EXPECT_FALSE(migrateScoreFiles(folder.files(), "1.22", pathsIn(folder)));
    for (const char* name : kOldFiles) EXPECT_TRUE(folder.exists(name)) << name;
}

TEST(ScoreFileMigration, AnyOtherVersionRemovesTheFilesAndAsksToStoreTheCurrentOne) {
    for (const char* version : {"", "1.21", "1.22 ", "1.220", "2.0"}) {
        ScratchFolder folder;
        for (const char* name : kOldFiles) folder.write(name, "x");
        folder.write("other", "x");
        folder.write("pending", "x");
        folder.write("pending board", "x");
        EXPECT_TRUE(migrateScoreFiles(folder.files(), version, pathsIn(folder))) << '"' << version << '"';
        for (const char* name : kOldFiles) EXPECT_FALSE(folder.exists(name)) << version << ": " << name;
        EXPECT_TRUE(folder.exists("other")) << version;
        EXPECT_TRUE(folder.exists("pending")) << version << ": a score not yet posted outlives any version";
        EXPECT_TRUE(folder.exists("pending board")) << version;
    }
}

TEST(ScoreFileMigration, FilesAlreadyGoneAreNoError) {
    ScratchFolder folder;
    folder.write("easy", "x");
    EXPECT_TRUE(migrateScoreFiles(folder.files(), "1.0", pathsIn(folder)));
    EXPECT_FALSE(folder.exists("easy"));
    EXPECT_STREQ(kScoreFilesVersion, "1.22");
}

}  // namespace
}  // namespace tinselor
