#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/paths.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tinselor::testing {
namespace {

namespace fs = std::filesystem;

// Where the sounds and the secrets are looked for in each way the game is laid out: the build
// tree keeps both beside the program; an installed or unpacked game finds its sounds by the
// path the build gave, and keeps the secrets with the player's scores.
TEST(GamePaths, SoundsAndSecretsFollowTheLayout) {
    struct Case {
        const char* layout;
        bool soundsBeside;
        bool programWritable;
        const char* installedRelative;
        const char* soundsUnderProgram;
        bool secretsBeside;
    };
    const Case cases[] = {
        {"build tree", true, true, "../share/games/tinselor/sounds", "sounds", true},
        {"installed", false, true, "../share/games/tinselor/sounds", "../share/games/tinselor/sounds", false},
        {"no data folder given", false, true, "", "sounds", false},
        {"read-only copy of the build tree", true, false, "../share/games/tinselor/sounds", "sounds", false},
    };
    for (const Case& c : cases) {
        // Root may write anywhere: the read-only case shows only for a player.
        if (!c.programWritable && geteuid() == 0) continue;
        TempDir home;
        ScopedEnv data("XDG_DATA_HOME", (home.path() / "data").string());
        const fs::path program = home.path() / "games";
        fs::create_directories(program);
        if (c.soundsBeside) fs::create_directories(program / "sounds");
        if (!c.programWritable) fs::permissions(program, fs::perms::owner_write, fs::perm_options::remove);

        const GamePaths paths = userPaths(program.string(), c.installedRelative);
        fs::permissions(program, fs::perms::owner_write, fs::perm_options::add);

        EXPECT_EQ(paths.soundsDir, (program / c.soundsUnderProgram).string()) << c.layout;
        const fs::path secretsFolder = c.secretsBeside ? program : home.path() / "data" / "tinselor";
        EXPECT_EQ(paths.secretsFile, (secretsFolder / "cheats.txt").string()) << c.layout;
        EXPECT_EQ(secretsBesideProgram(paths), (program / "cheats.txt").string()) << c.layout;
    }
}

}  // namespace
}  // namespace tinselor::testing
