/*
 * Checks writeFileAtomically against a scratch folder. The new contents replace the old ones
 * through a sibling file with the ".tmp" suffix; each failure returns false with a message, and
 * the old file stays as it was.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scores/scratch_folder.h"

namespace tinselor {
namespace {

using test::ScratchFolder;

TEST(AtomicFile, ReplacesTheOldFileAndLeavesNoTemporary) {
    ScratchFolder folder;
    // The old contents are longer than the new, so a leftover tail would show if the file were
    // written over in place.
    folder.write("scores", "old contents that are longer");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(folder.path("scores"), "new", error)) << error;
    EXPECT_EQ(folder.read("scores"), "new");
    EXPECT_FALSE(folder.exists("scores.tmp"));
}

// A folder in the temporary file's place makes its creation fail, and the error names the
// temporary file.
TEST(AtomicFile, FailureToCreateTheTemporaryKeepsTheOldFile) {
    ScratchFolder folder;
    folder.write("scores", "old");
    std::filesystem::create_directory(folder.path("scores.tmp"));  // blocks the temporary file
    std::string error;
    EXPECT_FALSE(writeFileAtomically(folder.path("scores"), "new", error));
    EXPECT_EQ(folder.read("scores"), "old");
    EXPECT_NE(error.find("scores.tmp"), std::string::npos) << error;
}

TEST(AtomicFile, FailureToRenameKeepsTheOldAndRemovesTheTemporary) {
    ScratchFolder folder;
    // With a folder at the target the rename fails, and the temporary file written before the
    // rename is gone afterward.
    std::filesystem::create_directories(folder.path("scores/inside"));  // a folder cannot be replaced
    std::string error;
    EXPECT_FALSE(writeFileAtomically(folder.path("scores"), "new", error));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("scores/inside")));
    EXPECT_FALSE(folder.exists("scores.tmp"));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, CreatesMissingFoldersAndReportsOnesThatCannotBe) {
    ScratchFolder folder;
    std::string error;
    EXPECT_TRUE(writeFileAtomically(folder.path("absent/deeper/scores"), "new", error)) << error;
    EXPECT_EQ(folder.read("absent/deeper/scores"), "new");

    // A file where a parent folder would go makes creating the folder fail, so the write fails
    // with a message.
    folder.write("blocked", "a file where a folder should be");
    EXPECT_FALSE(writeFileAtomically(folder.path("blocked/scores"), "new", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tinselor
