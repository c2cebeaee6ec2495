#include "audio/sound_names.h"
#include "platform/keys.h"
#include "platform/program_exit.h"
#include "scores/pending_score_file.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::Form_Load() {
    platform_.window.show("Form1");
    game.createGiftTimers();
    spath = platform_.paths.soundsDir;
    sound_.setSoundsFolder(spath);
    platform_.window.setBackground(Colour{0, 0, 0});
    menpath = spath + "/menu";
    sounds.mediaPlayer = std::make_unique<DShow8>(platform_.audio);

    platform_.files.remove(platform_.paths.programDir + "/tinsel.exe.bak");
    moveSecretsToPlayerFolder();

    std::string error;
    if (!sound_.InitSound(error)) {
        platform_.diagnostics.warn("no sound output could be opened (" + error +
                                   "). The game is nothing but sound, so it stops here.");
        throw ProgramExit{1};
    }

    tellIfSettingsDamaged();
    askPlayerName();
    loadBackgroundVolume();
    options = loadPlayerOptions(settings);
    applyPlayerOptions(options, sound_, platform_.speech);
    migrateScoreFiles();
    loadLocalScores();
    onlineScores.loadBoards();
    setPlace(Place::Intro);
    readPendingScoreFile();
    playback.playMusicUntilSkipped(sounds::intro);
    decorateLabels();

    if (scoreBook.pendingScoreFlag && playback.askYesNo(1)) {
        postPendingScore(scoreBook.pendingScore);
        // Start-up lets the held score go whatever came of the post; only a post that failed has
        // just written it again for the next start.
        if (!scoreBook.pendingFileWritten) onlineScores.removePendingScoreFile();
        scoreBook.letPendingScoreGo();
    }
    MenuStart(false);
}

// The file stays on disk while the score is held, so a kill at any moment loses nothing.
void MainForm::readPendingScoreFile() {
    const PendingScoreRead read = readPendingScore(platform_.files, scoreBook.files.pendingScore);
    if (read.status == PendingScoreRead::Status::Held) {
        scoreBook.pendingScoreFlag = true;
        scoreBook.pendingScore = read.score;
    } else if (read.status == PendingScoreRead::Status::Unreadable) {
        platform_.diagnostics.warn("the score waiting to be posted could not be read and is left as it is: " +
                                   read.error);
        playback.playAndWait(sounds.oneplay, playback.soundPath(sounds::info::psu));
    }
}

void MainForm::Form_Unload() { shutdown(); }

void MainForm::shutdown(int status) {
    // A shut-down that itself fails (a sound that cannot be loaded on the way out) must still end.
    if (shuttingDown_) throw ProgramExit{status};
    shuttingDown_ = true;

    saveLocalScores();
    writePendingScoreBack();
    sounds.oneplay.reset();
    sounds.speech.reset();
    game.clearAllGifts(false);
    sounds.giftAlarm.reset();
    sounds.sleighAlarm.reset();
    sounds.w.reset();
    sounds.mediaPlayer.reset();
    if (sounds.backgroundSound) sounds.backgroundSound->Stop();
    sound_.CloseSound();
    throw ProgramExit{status};
}

void MainForm::writePendingScoreBack() {
    if (!scoreBook.pendingScoreFlag || scoreBook.pendingFileWritten) return;
    std::string error;
    if (!writePendingScore(platform_.files, scoreBook.files.pendingScore, scoreBook.pendingScore, error)) {
        platform_.diagnostics.warn("the score waiting to be posted could not be kept: " + error);
    }
}

}  // namespace tinselor
