#include <cstdio>

#include "scores/score_file_migration.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::migrateScoreFiles() {
    if (tinselor::migrateScoreFiles(settings.read(Setting::ScoreFilesVersion), scoreBook.files)) {
        settings.write(Setting::ScoreFilesVersion, kScoreFilesVersion);
    }
}

void MainForm::loadLocalScores() {
    std::string problem;
    const LoadOutcome outcome = scoreBook.localScores.load(scoreBook.files.localTable, problem);
    scoreBook.localScoresLoaded = true;
    if (outcome == LoadOutcome::Damaged) {
        std::fprintf(stderr, "tinselor: the local score table was damaged and starts afresh: %s\n", problem.c_str());
        playback.playAndWait(sounds.oneplay, spath + "/info/isf.wav");
        scoreBook.localScores.reset();
    }
}

void MainForm::saveLocalScores() {
    if (!scoreBook.localScoresLoaded) return;
    std::string error;
    if (!scoreBook.localScores.save(scoreBook.files.localTable, error)) {
        std::fprintf(stderr, "tinselor: the local score table could not be saved: %s\n", error.c_str());
        // The table is saved after every game, so a failure on the way out was already told then.
        if (!shuttingDown_) playback.playAndWait(sounds.oneplay, spath + "/info/hsn.wav");
    }
}

}  // namespace tinselor
