#include "platform/linux/disk_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scores/scratch_folder.h"

namespace tinselor {
namespace {

using test::ScratchFolder;

// How the replacement goes on a real disk: what the shared contract of Files cannot see.

TEST(DiskFiles, ReplacesTheOldFileAndLeavesNoTemporary) {
    ScratchFolder folder;
    folder.write("scores", "old contents that are longer");
    std::string error;
    ASSERT_TRUE(folder.files().writeAtomically(folder.path("scores"), "new", error)) << error;
    EXPECT_EQ(folder.read("scores"), "new");
    EXPECT_FALSE(folder.exists("scores.tmp"));
}

TEST(DiskFiles, FailureToCreateTheTemporaryKeepsTheOldFile) {
    ScratchFolder folder;
    folder.write("scores", "old");
    std::filesystem::create_directory(folder.path("scores.tmp"));  // blocks the temporary file
    std::string error;
    EXPECT_FALSE(folder.files().writeAtomically(folder.path("scores"), "new", error));
    EXPECT_EQ(folder.read("scores"), "old");
    EXPECT_NE(error.find("scores.tmp"), std::string::npos) << error;
}

TEST(DiskFiles, FailureToRenameKeepsTheOldAndRemovesTheTemporary) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.path("scores/inside"));  // a folder cannot be replaced
    std::string error;
    EXPECT_FALSE(folder.files().writeAtomically(folder.path("scores"), "new", error));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("scores/inside")));
    EXPECT_FALSE(folder.exists("scores.tmp"));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tinselor
