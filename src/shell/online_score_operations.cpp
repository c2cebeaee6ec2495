#include "audio/sound_names.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::readLocalScores() { scoreLists.readLocalScores(); }

void MainForm::openOnlineBoards() {
    if (!onlineScores.boardsCached()) {
        onlineScores.beginWebSequence();
        const OnlineScores::BoardsFetch fetched = onlineScores.fetchBoards();
        if (!onlineScores.boardsCached()) {
            const bool notKept = fetched == OnlineScores::BoardsFetch::NotKept;
            playback.playAndWait(sounds.oneplay, playback.soundPath(notKept ? sounds::info::rsk : sounds::info::rsf));
            return;
        }
    }
    switch (mainMenu.runDifficultyMenu()) {
        case 1: scoreLists.readEasyBoard(); break;
        case 2: scoreLists.readHardBoard(); break;
        default: break;
    }
}

}  // namespace tinselor
