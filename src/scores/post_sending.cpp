#include <cstdio>
#include <filesystem>

#include "scores/digits_only.h"
#include "scores/service_requests.h"
#include "shell/main_form.h"
#include "scores/pending_score_file.h"

namespace tinselor {

bool MainForm::confirmPost() { return askYesNo(oneplay, spath + "/spost/ayc.wav"); }

bool MainForm::sendScoreAndTell(int32_t points) {
    scoreBook.boardId = diflev == 1 ? kEasyBoardId : kHardBoardId;
    setPlace(Place::IfThenElse);
    // Each post begins afresh: the player has just chosen to try the service again.
    beginWebSequence();
    playAndWait(oneplay, spath + "/spost/ppw.wav");
    const bool accepted = digitsOnly(webRequest(scorePostRequest(scoreBook.boardId, userid, points))) == "1";
    playAndWait(oneplay, spath + (accepted ? "/spost/yss.wav" : "/spost/err.wav"));
    if (!accepted) keepPendingScore(points);
    return accepted;
}

void MainForm::keepPendingScore(int32_t points) {
    std::string error;
    // Marked written only when it was: otherwise shut-down tries once more to keep it.
    scoreBook.pendingFileWritten = writePendingScore(scoreBook.files.pendingScore, points, error);
    if (!scoreBook.pendingFileWritten) {
        std::fprintf(stderr, "tinselor: the score that could not be posted could not be kept either: %s\n",
                     error.c_str());
        // The recording just heard promised the score would be kept.
        playAndWait(oneplay, spath + "/info/psn.wav");
    }
    scoreBook.pendingScoreFlag = true;
    scoreBook.pendingScore = points;
}

void MainForm::removePendingScoreFile() {
    std::error_code ignored;
    std::filesystem::remove(scoreBook.files.pendingScore, ignored);
}

}  // namespace tinselor
