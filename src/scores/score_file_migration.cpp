#include "scores/score_file_migration.h"

namespace tinselor {

ScoreFilePaths scoreFilePathsIn(const std::string& dataDir) {
    return {dataDir + "/hs.tsl", dataDir + "/hse.tsl", dataDir + "/hsi.tsl", dataDir + "/h.tsl",
            dataDir + "/h-board.txt"};
}

bool migrateScoreFiles(Files& files, const std::string& storedVersion, const ScoreFilePaths& paths) {
    if (storedVersion == kScoreFilesVersion) return false;
    for (const std::string& path :
         {paths.localTable, paths.localTable + ".dec", paths.localTable + ".tmp", paths.easyBoard, paths.hardBoard}) {
        files.remove(path);
    }
    return true;
}

}  // namespace tinselor
