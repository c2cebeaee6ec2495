/*
 * Keeps the local score table on disk across runs. A versioned migration removes old score files
 * once, loading reports a damaged table and starts it empty, and saving waits until a load has
 * happened.
 */
#include "audio/sound_names.h"
#include "scores/score_file_migration.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::migrateScoreFiles() {
    // The step depends on the stored version and on whether the settings were read whole. The
    // version is written after any step but Nothing, so that step runs once.
    const MigrationStep step =
        migrationStep(settings.read(Setting::ScoreFilesVersion), platform_.settings.loaded() == SettingsLoad::Whole);
    if (step == MigrationStep::Nothing) return;
    if (step == MigrationStep::RemoveOldFiles) removeOldScoreFiles(platform_.files, scoreBook.files);
    settings.write(Setting::ScoreFilesVersion, kScoreFilesVersion);
}

void MainForm::loadLocalScores() {
    std::string problem;
    const LoadOutcome outcome = scoreBook.localScores.load(platform_.files, scoreBook.files.localTable, problem);
    // This is set even when the table is damaged, so a later save writes the reset table over the
    // damaged file.
    scoreBook.localScoresLoaded = true;
    if (outcome == LoadOutcome::Damaged) {
        platform_.diagnostics.warn("the local score table was damaged and starts afresh: " + problem);
        playback.playAndWait(sounds.oneplay, playback.soundPath(sounds::info::isf));
        scoreBook.localScores.reset();
    }
}

void MainForm::saveLocalScores() {
    // Nothing is written before loadLocalScores has run, so a shut-down before start-up reaches it
    // leaves the file as it was.
    if (!scoreBook.localScoresLoaded) return;
    std::string error;
    if (!scoreBook.localScores.save(platform_.files, scoreBook.files.localTable, error)) {
        platform_.diagnostics.warn("the local score table could not be saved: " + error);
        // The table is saved after every game, so a failure on the way out was already told then.
        if (!shuttingDown_) playback.playAndWait(sounds.oneplay, playback.soundPath(sounds::info::hsn));
    }
}

}  // namespace tinselor
