#include "platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tinselor {
namespace {

std::string xdgFolder(const char* variable, const char* homeFallback) {
    const char* value = std::getenv(variable);
    // The rules say a relative value is invalid and must be ignored.
    if (value && value[0] == '/') return std::string(value) + "/tinselor";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/" + homeFallback + "/tinselor";
}

}  // namespace

GamePaths userPaths(const std::string& programDir, const std::string& installedSoundsRelative) {
    GamePaths paths{programDir, xdgFolder("XDG_CONFIG_HOME", ".config"), xdgFolder("XDG_DATA_HOME", ".local/share"),
                    programDir + "/sounds", ""};
    std::error_code ignored;
    const bool soundsBeside = std::filesystem::is_directory(paths.soundsDir, ignored);
    if (!soundsBeside && !installedSoundsRelative.empty()) paths.soundsDir = programDir + "/" + installedSoundsRelative;
    // The secrets stay beside a program that keeps its own sounds there and may write there; an
    // installed game's folder is the system's, even for root, so they go with the player's scores.
    const bool besideProgram = soundsBeside && access(programDir.c_str(), W_OK) == 0;
    paths.secretsFile = (besideProgram ? programDir : paths.dataDir) + "/cheats.txt";
    return paths;
}

std::string secretsBesideProgram(const GamePaths& paths) { return paths.programDir + "/cheats.txt"; }

}  // namespace tinselor
