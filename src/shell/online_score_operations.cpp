#include "shell/main_form.h"

namespace tinselor {

// The score lists are not read aloud yet; the main menu already offers them through these
// operations, which return to the menu at once until they are.
void MainForm::readLocalScores() {}
void MainForm::openOnlineBoards() {}

void MainForm::postScore() {
    if (pendingScoreFlag && askYesNo(1)) postPendingScore(pendingScore);
    if (scoreClosed || score < 1) {
        playAndWait(oneplay, spath + "/spost/ysl.wav");
        return;
    }
    if (!confirmPost()) return;
    sendScoreAndTell(score);
    fetchBoards();
    checkVersion();
    score = 0;
    scoreClosed = true;
}

// Takes the score as a whole 32-bit value: a score above 32767 is posted as it was won.
void MainForm::postPendingScore(int32_t points) {
    if (points < 1 || !pendingScoreFlag) {
        playAndWait(oneplay, spath + "/spost/ysl.wav");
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
    score = 0;
    if (pendingScore == 0) scoreClosed = true;
}

}  // namespace tinselor
