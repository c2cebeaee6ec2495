#include "menus/menu_lists.h"
#include "shell/main_form.h"

namespace tinselor {

// The readers return to the main menu's loop, which speaks the menu again without restarting
// its music.
void MainForm::readLocalScores() {
    ScoreList list;
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i] = std::to_string(scoreBook.localScores.entries[i].points);
    list.help = kScoreListHelp;
    list.noSpeechSound = menpath + "/notts.wav";
    readScoreList(list);
}

void MainForm::openOnlineBoards() {
    if (!boardsCached()) {
        beginWebSequence();
        const BoardsFetch fetched = fetchBoards();
        if (!boardsCached()) {
            playAndWait(oneplay, spath + (fetched == BoardsFetch::NotKept ? "/info/rsk.wav" : "/info/rsf.wav"));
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
    if (scoreBook.pendingScoreFlag && askYesNo(1)) postPendingScore(scoreBook.pendingScore);
    if (scoreBook.scoreClosed || score < 1) {
        playAndWait(oneplay, spath + "/spost/ysl.wav");
        return;
    }
    if (!confirmPost()) return;
    sendScoreAndTell(score);
    fetchBoards();
    checkVersion();
    score = 0;
    scoreBook.scoreClosed = true;
}

// Takes the score as a whole 32-bit value: a score above 32767 is posted as it was won.
void MainForm::postPendingScore(int32_t points) {
    if (points < 1 || !scoreBook.pendingScoreFlag) {
        playAndWait(oneplay, spath + "/spost/ysl.wav");
        removePendingScoreFile();
        scoreBook.letPendingScoreGo();
        scoreBook.scoreClosed = true;
        return;
    }
    if (!confirmPost()) return;
    if (sendScoreAndTell(points)) {
        // A file written by an earlier failure in this run would offer the posted score again.
        removePendingScoreFile();
        scoreBook.letPendingScoreGo();
        scoreBook.scoreClosed = true;
    }
    score = 0;
    if (scoreBook.pendingScore == 0) scoreBook.scoreClosed = true;
}

}  // namespace tinselor
