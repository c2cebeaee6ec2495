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

void MainForm::postScore() {
    if (scoreBook.pendingScoreFlag && playback.askYesNo(1)) postPendingScore(scoreBook.pendingScore);
    if (scoreBook.scoreClosed || field.score < 1) {
        playback.playAndWait(sounds.oneplay, playback.soundPath(sounds::spost::ysl));
        return;
    }
    if (!onlineScores.confirmPost()) return;
    onlineScores.sendScoreAndTell(field.score, field.diflev, userid);
    // Boards that came down but could not be kept leave the old copies to be read as if fresh.
    if (onlineScores.fetchBoards() == OnlineScores::BoardsFetch::NotKept) {
        playback.playAndWait(sounds.oneplay, playback.soundPath(sounds::info::rsk));
    }
    onlineScores.checkVersion();
    field.score = 0;
    scoreBook.scoreClosed = true;
}

// Takes the score as a whole 32-bit value: a score above 32767 is posted as it was won.
void MainForm::postPendingScore(int32_t points) {
    if (points < 1 || !scoreBook.pendingScoreFlag) {
        playback.playAndWait(sounds.oneplay, playback.soundPath(sounds::spost::ysl));
        onlineScores.removePendingScoreFile();
        scoreBook.letPendingScoreGo();
        scoreBook.scoreClosed = true;
        return;
    }
    if (!onlineScores.confirmPost()) return;
    if (onlineScores.sendScoreAndTell(points, field.diflev, userid)) {
        // A file written by an earlier failure in this run would offer the posted score again.
        onlineScores.removePendingScoreFile();
        scoreBook.letPendingScoreGo();
        scoreBook.scoreClosed = true;
    }
    field.score = 0;
    if (scoreBook.pendingScore == 0) scoreBook.scoreClosed = true;
}

}  // namespace tinselor
