#pragma once
#include <string>

namespace tinselor {

struct GamePaths {
    std::string programDir;  // the executable's folder; the sound folder "sounds" lies beside it
    std::string configDir;   // per-user settings
    std::string dataDir;     // per-user scores and the pending score
};

// XDG base-directory rules: $XDG_CONFIG_HOME or ~/.config, $XDG_DATA_HOME or ~/.local/share,
// each followed by "tinselor".
GamePaths userPaths(const std::string& programDir);

}  // namespace tinselor
