#include "scores/score_file_migration.h"

#include <unistd.h>

namespace tinselor {

ScoreFilePaths scoreFilePathsIn(const std::string& dataDir) {
    return {dataDir + "/hs.tsl", dataDir + "/hse.tsl", dataDir + "/hsi.tsl", dataDir + "/h.tsl"};
}

bool migrateScoreFiles(const std::string& storedVersion, const ScoreFilePaths& paths) {
    if (storedVersion == kScoreFilesVersion) return false;
    for (const std::string& path : {paths.localTable, paths.localTable + ".dec", paths.localTable + ".tmp",
                                    paths.easyBoard, paths.hardBoard}) {
        ::unlink(path.c_str());
    }
    return true;
}

}  // namespace tinselor
