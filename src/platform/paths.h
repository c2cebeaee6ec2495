#pragma once
#include <string>

namespace tinselor {

struct GamePaths {
    std::string programDir;   // the executable's folder
    std::string configDir;    // per-user settings
    std::string dataDir;      // per-user scores and the pending score
    std::string soundsDir;    // the sound folder: beside the program, or the installed data folder
    std::string secretsFile;  // "cheats.txt": beside the program when it can be written there
};

// XDG base-directory rules: $XDG_CONFIG_HOME or ~/.config, $XDG_DATA_HOME or ~/.local/share,
// each followed by "tinselor". A "sounds" folder beside the program (the build tree, an unpacked
// archive) wins over `installedSoundsRelative`, the data folder the build placed relative to the
// program's folder (for an installed game).
GamePaths userPaths(const std::string& programDir, const std::string& installedSoundsRelative);

// Where an earned secrets file was written before the program's folder became unwritable (an
// installed game, or a moved one): the start-up moves it to `GamePaths::secretsFile` once.
std::string secretsBesideProgram(const GamePaths& paths);

}  // namespace tinselor
