/*
 * Starts and ends the game. Start-up opens the window, the sound output and the media player,
 * reads settings, options and scores, plays the intro and enters the main menu. Shut-down saves
 * the scores, releases the sound slots and output, and leaves by throwing ProgramExit, which
 * runForm turns into the exit status.
 */
#include "audio/sound_names.h"
#include "platform/keys.h"
#include "platform/program_exit.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::Form_Load() {
    platform_.window.show("Form1");
    game.createGiftTimers();
    spath = platform_.paths.soundsDir;
    sound_.setSoundsFolder(spath);
    platform_.window.setBackground(Colour{0, 0, 0});
    menpath = spath + "/menu";
    sounds.mediaPlayer = std::make_unique<DShow8>(platform_.audio, platform_.files, platform_.diagnostics);

    platform_.files.remove(platform_.paths.programDir + "/tinsel.exe.bak");
    moveSecretsToPlayerFolder();

    std::string error;
    // If this fails, ProgramExit{1} is thrown, so no later step runs and runForm returns 1.
    if (!sound_.InitSound(error)) {
        platform_.diagnostics.warn("no sound output could be opened (" + error +
                                   "). The game is nothing but sound, so it stops here.");
        throw ProgramExit{1};
    }

    tellIfSettingsDamaged();
    askPlayerName();
    loadBackgroundVolume();
    options = loadPlayerOptions(settings);
    // Options are applied before any score prompt or the intro plays, so those sounds already use
    // the player's levels.
    applyPlayerOptions(options, sound_, platform_.speech);
    migrateScoreFiles();
    loadLocalScores();
    onlineScores.loadBoards();
    setPlace(Place::Intro);
    scoreBook.readPendingScore();
    playback.playMusicUntilSkipped(sounds::intro);
    decorateLabels();

    scoreBook.offerPendingScoreAtStart();
    MenuStart(false);
}

void MainForm::Form_Unload() { shutdown(); }

void MainForm::shutdown(int status) {
    // A shut-down that itself fails (a sound that cannot be loaded on the way out) must still end.
    if (shuttingDown_) throw ProgramExit{status};
    // This is set before any step that can fail, so a second call made from inside one of them
    // throws at once instead of starting over.
    shuttingDown_ = true;

    saveLocalScores();
    scoreBook.keepPendingScoreForNextStart();
    // The handles are dropped before CloseSound closes the output they play on.
    sounds.oneplay.reset();
    sounds.speech.reset();
    game.clearAllGifts(false);
    sounds.giftAlarm.reset();
    sounds.sleighAlarm.reset();
    sounds.w.reset();
    sounds.mediaPlayer.reset();
    if (sounds.backgroundSound) sounds.backgroundSound->Stop();
    sound_.CloseSound();
    // Shut-down never returns normally. The throw unwinds to runForm, which returns the status.
    throw ProgramExit{status};
}

}  // namespace tinselor
