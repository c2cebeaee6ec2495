#include <cstdio>

#include "scores/score_file_migration.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

ScoreFilePaths scoreFilePaths(const GamePaths& paths) {
    return {paths.dataDir + "/hs.tsl", paths.dataDir + "/hse.tsl", paths.dataDir + "/hsi.tsl"};
}

}  // namespace

void MainForm::migrateScoreFiles() {
    if (tinselor::migrateScoreFiles(readSetting("version", "1.21"), scoreFilePaths(platform_.paths))) {
        writeSetting("version", kScoreFilesVersion);
    }
}

void MainForm::loadLocalScores() {
    std::string problem;
    const LoadOutcome outcome = localScores.load(scoreFilePaths(platform_.paths).localTable, problem);
    localScoresLoaded = true;
    if (outcome == LoadOutcome::Damaged) {
        std::fprintf(stderr, "tinselor: the local score table was damaged and starts afresh: %s\n", problem.c_str());
        playAndWait(oneplay, spath + "/info/isf.wav");
        localScores.reset();
    }
}

void MainForm::saveLocalScores() {
    if (!localScoresLoaded) return;
    std::string error;
    if (!localScores.save(scoreFilePaths(platform_.paths).localTable, error)) {
        std::fprintf(stderr, "tinselor: the local score table could not be saved: %s\n", error.c_str());
    }
}

void MainForm::loadBoards() {
    const ScoreFilePaths files = scoreFilePaths(platform_.paths);
    boards.load(files.easyBoard, files.hardBoard);
}

}  // namespace tinselor
