#include "scores/score_file_migration.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::migrateScoreFiles() {
    if (tinselor::migrateScoreFiles(platform_.files, readSetting("version", "1.21"), scoreFilePathsIn(platform_.paths.dataDir))) {
        writeSetting("version", kScoreFilesVersion);
    }
}

void MainForm::loadLocalScores() {
    std::string problem;
    const LoadOutcome outcome = localScores.load(platform_.files, scoreFilePathsIn(platform_.paths.dataDir).localTable, problem);
    localScoresLoaded = true;
    if (outcome == LoadOutcome::Damaged) {
        platform_.diagnostics.warn("the local score table was damaged and starts afresh: " + problem);
        playback.playAndWait(sounds.oneplay, spath + "/info/isf.wav");
        localScores.reset();
    }
}

void MainForm::saveLocalScores() {
    if (!localScoresLoaded) return;
    std::string error;
    if (!localScores.save(platform_.files, scoreFilePathsIn(platform_.paths.dataDir).localTable, error)) {
        platform_.diagnostics.warn("the local score table could not be saved: " + error);
        // The table is saved after every game, so a failure on the way out was already told then.
        if (!shuttingDown_) playback.playAndWait(sounds.oneplay, spath + "/info/hsn.wav");
    }
}

void MainForm::loadBoards() {
    const ScoreFilePaths files = scoreFilePathsIn(platform_.paths.dataDir);
    boards.load(platform_.files, files.easyBoard, files.hardBoard);
}

}  // namespace tinselor
