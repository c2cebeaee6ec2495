#include "scores/digits_only.h"
#include "scores/service_requests.h"
#include "shell/main_form.h"
#include "shell/pending_score_file.h"

namespace tinselor {

bool MainForm::confirmPost() { return playback.askYesNo(sounds.oneplay, spath + "/spost/ayc.wav"); }

bool MainForm::sendScoreAndTell(int32_t points) {
    boardId = field.diflev == 1 ? kEasyBoardId : kHardBoardId;
    setPlace(Place::IfThenElse);
    // Each post begins afresh: the player has just chosen to try the service again.
    beginWebSequence();
    playback.playAndWait(sounds.oneplay, spath + "/spost/ppw.wav");
    const bool accepted = digitsOnly(webRequest(scorePostRequest(boardId, userid, points))) == "1";
    playback.playAndWait(sounds.oneplay, spath + (accepted ? "/spost/yss.wav" : "/spost/err.wav"));
    if (!accepted) keepPendingScore(points);
    return accepted;
}

void MainForm::keepPendingScore(int32_t points) {
    std::string error;
    // Marked written only when it was: otherwise shut-down tries once more to keep it.
    pendingFileWritten = writePendingScore(platform_.files, pendingScoreFile(), points, error);
    if (!pendingFileWritten) {
        platform_.diagnostics.warn("the score that could not be posted could not be kept either: " + error);
        // The recording just heard promised the score would be kept.
        playback.playAndWait(sounds.oneplay, spath + "/info/psn.wav");
    }
    pendingScoreFlag = true;
    pendingScore = points;
}

void MainForm::removePendingScoreFile() {
    // Left behind, a posted score would be offered again at the next start.
    if (!platform_.files.remove(pendingScoreFile())) {
        platform_.diagnostics.warn("the posted score's file " + pendingScoreFile() + " could not be removed");
    }
}

}  // namespace tinselor
