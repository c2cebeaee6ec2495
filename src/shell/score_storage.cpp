#include <cstdio>

#include "scores/score_file_migration.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::migrateScoreFiles() {
    if (tinselor::migrateScoreFiles(readSetting("version", "1.21"), scoreFilePathsIn(platform_.paths.dataDir))) {
        writeSetting("version", kScoreFilesVersion);
    }
}

void MainForm::loadLocalScores() {
    std::string problem;
    const LoadOutcome outcome = localScores.load(scoreFilePathsIn(platform_.paths.dataDir).localTable, problem);
    localScoresLoaded = true;
    if (outcome == LoadOutcome::Damaged) {
        std::fprintf(stderr, "tinselor: the local score table was damaged and starts afresh: %s\n", problem.c_str());
        playback.playAndWait(sounds.oneplay, spath + "/info/isf.wav");
        localScores.reset();
    }
}

void MainForm::saveLocalScores() {
    if (!localScoresLoaded) return;
    std::string error;
    if (!localScores.save(scoreFilePathsIn(platform_.paths.dataDir).localTable, error)) {
        std::fprintf(stderr, "tinselor: the local score table could not be saved: %s\n", error.c_str());
        // The table is saved after every game, so a failure on the way out was already told then.
        if (!shuttingDown_) playback.playAndWait(sounds.oneplay, spath + "/info/hsn.wav");
    }
}

void MainForm::loadBoards() {
    const ScoreFilePaths files = scoreFilePathsIn(platform_.paths.dataDir);
    boards.load(files.easyBoard, files.hardBoard);
}

}  // namespace tinselor
