#include "audio/sound_names.h"
#include "scores/digits_only.h"
#include "scores/online_scores.h"
#include "scores/pending_score_file.h"
#include "scores/service_requests.h"

namespace tinselor {

bool OnlineScores::confirmPost() {
    return playback_.askYesNo(sounds_.oneplay, playback_.soundPath(sounds::spost::ayc));
}

bool OnlineScores::sendScoreAndTell(int32_t points, int32_t difficulty, const std::string& player) {
    book_.boardId = difficulty == 1 ? kEasyBoardId : kHardBoardId;
    // Each post begins afresh: the player has just chosen to try the service again.
    beginWebSequence();
    // Esc gives the post up from the first word of "please wait", as it does during the wait after.
    places_.setPlace(Place::WebCall);
    playback_.startPlaying(sounds_.oneplay, playback_.soundPath(sounds::spost::ppw));
    while (sounds_.oneplay->GetStatus() == Sound::StatusPlaying && !webCallAbandoned_) platform_.pump.wait();
    if (webCallAbandoned_) {
        sounds_.oneplay->Stop();
        serviceUnreachable_ = true;
    }
    const bool accepted = digitsOnly(webRequest(scorePostRequest(book_.boardId, player, points))) == "1";
    places_.setPlace(Place::IfThenElse);
    playback_.playAndWait(sounds_.oneplay, playback_.soundPath(accepted ? sounds::spost::yss : sounds::spost::err));
    if (!accepted) keepPendingScore(points);
    return accepted;
}

void OnlineScores::keepPendingScore(int32_t points) {
    std::string error;
    // Marked written only when it was: otherwise shut-down tries once more to keep it.
    book_.pendingFileWritten = writePendingScore(platform_.files, book_.files.pendingScore, points, error);
    if (!book_.pendingFileWritten) {
        platform_.diagnostics.warn("the score that could not be posted could not be kept either: " + error);
        // The recording just heard promised the score would be kept.
        playback_.playAndWait(sounds_.oneplay, playback_.soundPath(sounds::info::psn));
    }
    book_.pendingScoreFlag = true;
    book_.pendingScore = points;
}

void OnlineScores::removePendingScoreFile() {
    // Left behind, a posted score would be offered again at the next start.
    if (!platform_.files.remove(book_.files.pendingScore)) {
        platform_.diagnostics.warn("the posted score's file " + book_.files.pendingScore + " could not be removed");
    }
}

}  // namespace tinselor
