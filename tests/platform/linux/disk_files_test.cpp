#include "platform/linux/disk_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "scores/scratch_folder.h"

namespace tinselor {
namespace {

using test::ScratchFolder;
using ::testing::ElementsAre;

// How the replacement goes on a real disk: what the shared contract of Files cannot see.

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST(DiskFiles, ReplacesTheOldFileWithTheModeOfANewFileAndLeavesNoTemporary) {
    ScratchFolder folder;
    folder.write("scores", "old contents that are longer");
    std::string error;
    ASSERT_TRUE(folder.files().writeAtomically(folder.path("scores"), "new", error)) << error;
    EXPECT_EQ(folder.read("scores"), "new");
    EXPECT_THAT(namesIn(folder.path("")), ElementsAre("scores"));
    // mkstemp makes the temporary readable by its owner alone; the saved file must not keep that.
    struct stat info {};
    ASSERT_EQ(::stat(folder.path("scores").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644 & ~currentUmask());
}

TEST(DiskFiles, FailureToRenameKeepsTheOldAndRemovesTheTemporary) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.path("scores/inside"));  // a folder cannot be replaced
    std::string error;
    EXPECT_FALSE(folder.files().writeAtomically(folder.path("scores"), "new", error));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("scores/inside")));
    EXPECT_THAT(namesIn(folder.path("")), ElementsAre("scores"));
    EXPECT_FALSE(error.empty());
}

// Saves under a file size limit of 4 KiB, which the kernel holds to: the first bytes of the
// temporary go through and the rest are refused, as on a disk that fills during the write. Run
// in a child process, since the limit holds for the whole process; its status says what came of
// the save: 0 refused for the size, 1 saved, 2 refused for another reason.
int saveUnderAFileSizeLimit(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        std::string error;
        const bool saved = DiskFiles().writeAtomically(path, std::string(64 * 1024, 'n'), error);
        ::_exit(saved ? 1 : error.find(path + ": File too large") != std::string::npos ? 0 : 2);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DiskFiles, AWriteTheKernelStopsPartWayKeepsTheOldFile) {
    ScratchFolder folder;
    folder.write("hs.tsl", "the old table");
    EXPECT_EQ(saveUnderAFileSizeLimit(folder.path("hs.tsl")), 0);
    EXPECT_EQ(folder.read("hs.tsl"), "the old table");
    EXPECT_THAT(namesIn(folder.path("")), ElementsAre("hs.tsl"));
}

// Two copies of the game saving one file at once (a second window, a script): each save must
// land whole. Files of different lengths and bytes make any mix of the two show.
TEST(DiskFiles, TwoProgramsSavingOneFileAtOnceNeverTearIt) {
    ScratchFolder folder;
    const std::string path = folder.path("hs.tsl");
    const std::string contents[] = {std::string(48 * 1024, 'a'), std::string(40 * 1024, 'b')};
    folder.write("hs.tsl", contents[0]);
    constexpr int kRounds = 200;

    std::vector<pid_t> savers;
    for (const std::string& mine : contents) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            DiskFiles files;
            std::string error;
            for (int round = 0; round < kRounds; ++round) {
                if (!files.writeAtomically(path, mine, error)) {
                    std::fprintf(stderr, "save %d failed: %s\n", round, error.c_str());
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        savers.push_back(pid);
    }

    int reads = 0;
    std::vector<std::string> torn;
    std::vector<int> statuses;
    while (!savers.empty()) {
        const FileContents read = DiskFiles().read(path);
        ++reads;
        if (read.status != FileContents::Status::Read || (read.text != contents[0] && read.text != contents[1]))
            torn.push_back(read.error + " (" + std::to_string(read.text.size()) + " bytes)");
        int status = 0;
        if (::waitpid(savers.back(), &status, WNOHANG) == savers.back()) {
            statuses.push_back(status);
            savers.pop_back();
        }
    }

    for (const int status : statuses) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_THAT(torn, ::testing::IsEmpty()) << "in " << reads << " reads";
    const std::string last = folder.read("hs.tsl");
    EXPECT_TRUE(last == contents[0] || last == contents[1]) << last.size() << " bytes";
    EXPECT_THAT(namesIn(folder.path("")), ElementsAre("hs.tsl"));
}

}  // namespace
}  // namespace tinselor
