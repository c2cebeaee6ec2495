#include "menus/menu_lists.h"
#include "shell/main_form.h"

namespace tinselor {

// The readers return to the main menu's loop, which speaks the menu again without restarting
// its music.
void MainForm::readLocalScores() {
    ScoreList list;
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i] = std::to_string(localScores.entries[i].points);
    list.help = kScoreListHelp;
    list.noSpeechSound = menpath + "/notts.wav";
    readScoreList(list);
}

void MainForm::openOnlineBoards() {
    if (!boardsCached()) {
        beginWebSequence();
        const BoardsFetch fetched = fetchBoards();
        if (!boardsCached()) {
            playback.playAndWait(sounds.oneplay, spath + (fetched == BoardsFetch::NotKept ? "/info/rsk.wav" : "/info/rsf.wav"));
            return;
        }
    }
    switch (runDifficultyMenu()) {
        case 1: readEasyBoard(); break;
        case 2: readHardBoard(); break;
        default: break;
    }
}

void MainForm::postScore() {
    if (pendingScoreFlag && playback.askYesNo(1)) postPendingScore(pendingScore);
    if (scoreClosed || field.score < 1) {
        playback.playAndWait(sounds.oneplay, spath + "/spost/ysl.wav");
        return;
    }
    if (!confirmPost()) return;
    sendScoreAndTell(field.score);
    // Boards that came down but could not be kept leave the old copies to be read as if fresh.
    if (fetchBoards() == BoardsFetch::NotKept) playback.playAndWait(sounds.oneplay, spath + "/info/rsk.wav");
    checkVersion();
    field.score = 0;
    scoreClosed = true;
}

// Takes the score as a whole 32-bit value: a score above 32767 is posted as it was won.
void MainForm::postPendingScore(int32_t points) {
    if (points < 1 || !pendingScoreFlag) {
        playback.playAndWait(sounds.oneplay, spath + "/spost/ysl.wav");
        removePendingScoreFile();
        pendingScore = 0;
        scoreClosed = true;
        pendingScoreFlag = false;
        return;
    }
    if (!confirmPost()) return;
    if (sendScoreAndTell(points)) {
        // A file written by an earlier failure in this run would offer the posted score again.
        removePendingScoreFile();
        pendingScore = 0;
        pendingScoreFlag = false;
        scoreClosed = true;
    }
    field.score = 0;
    if (pendingScore == 0) scoreClosed = true;
}

}  // namespace tinselor
