/*
 * Builds the score file paths inside the data folder. It also decides what start-up does with
 * score files left by another version.
 */
#include "scores/score_file_migration.h"

namespace tinselor {

ScoreFilePaths scoreFilePathsIn(const std::string& dataDir) {
    return {dataDir + "/hs.tsl", dataDir + "/hse.tsl", dataDir + "/hsi.tsl", dataDir + "/h.tsl"};
}

MigrationStep migrationStep(const std::string& storedVersion, bool settingsReadWhole) {
    // The comparison is exact, so any difference, an empty stored version included, counts as
    // another version.
    if (storedVersion == kScoreFilesVersion) return MigrationStep::Nothing;
    return settingsReadWhole ? MigrationStep::RemoveOldFiles : MigrationStep::MarkFilesCurrent;
}

void removeOldScoreFiles(Files& files, const ScoreFilePaths& paths) {
    // The pending score file is not on this list, so it survives every removal.
    for (const std::string& path :
         {paths.localTable, paths.localTable + ".dec", paths.localTable + ".tmp", paths.easyBoard, paths.hardBoard}) {
        files.remove(path);
    }
}

}  // namespace tinselor
