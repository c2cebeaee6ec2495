#pragma once
#include <string>

#include "platform/files.h"

#include "scores/game_version.h"

namespace tinselor {

// The settings remember which version of the score files is on disk.
inline constexpr const char* kScoreFilesVersion = kGameVersion;

struct ScoreFilePaths {
    std::string localTable;
    std::string easyBoard;
    std::string hardBoard;
    std::string pendingScore;  // kept through every version: a score not yet posted is never thrown away
    std::string pendingBoard;  // the board that score was won on
};

// The score files as they lie in the per-user data folder.
ScoreFilePaths scoreFilePathsIn(const std::string& dataDir);

// Score files from any other version cannot be trusted, so they are removed (with the table's
// ".dec" and ".tmp" companions); files already gone or that refuse to go are passed over.
// Returns true when the caller must now store kScoreFilesVersion in the settings.
bool migrateScoreFiles(Files& files, const std::string& storedVersion, const ScoreFilePaths& paths);

}  // namespace tinselor
