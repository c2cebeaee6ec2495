#include "audio/sound_names.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

const char* whyNoBoards(OnlineScores::BoardsFetch fetched) {
    switch (fetched) {
        case OnlineScores::BoardsFetch::NotKept: return sounds::info::rsk;
        case OnlineScores::BoardsFetch::EmptyBoard: return sounds::info::rse;
        default: return sounds::info::rsf;
    }
}

}  // namespace

void MainForm::readLocalScores() { scoreLists.readLocalScores(); }

void MainForm::openOnlineBoards() {
    if (!onlineScores.boardsCached()) {
        onlineScores.beginWebSequence();
        const OnlineScores::BoardsFetch fetched = onlineScores.fetchBoards();
        if (!onlineScores.boardsCached()) {
            playback.playAndWait(sounds.oneplay, playback.soundPath(whyNoBoards(fetched)));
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
