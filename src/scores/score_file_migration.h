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
};

// The score files as they lie in the per-user data folder.
ScoreFilePaths scoreFilePathsIn(const std::string& dataDir);

// What start-up does about the score files, given the version the settings hold.
enum class MigrationStep {
    Nothing,           // they are of this version
    RemoveOldFiles,    // then store kScoreFilesVersion
    MarkFilesCurrent,  // store kScoreFilesVersion, and remove nothing
};

// Score files from any other version cannot be trusted, so they are removed; but only settings
// read whole can say the files are old. Damaged or unreadable settings give a version that is
// only a default (or a guess), and a player's ten best games are worth more than a check: the
// files are then taken for this version's, so that the settings, once repaired, say so too.
MigrationStep migrationStep(const std::string& storedVersion, bool settingsReadWhole);

// Removes the files of another version (the table with its ".dec" and ".tmp" companions, and
// both boards); files already gone or that refuse to go are passed over.
void removeOldScoreFiles(Files& files, const ScoreFilePaths& paths);

}  // namespace tinselor
