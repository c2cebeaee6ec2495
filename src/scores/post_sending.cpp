#include "audio/sound_names.h"
#include "scores/online_scores.h"
#include "scores/service_requests.h"

namespace tinselor {

bool OnlineScores::askToPostHeldScore() { return playback_.askYesNo(1); }

bool OnlineScores::confirmPost() {
    return playback_.askYesNo(sounds_.oneplay, playback_.soundPath(sounds::spost::ayc));
}

std::string OnlineScores::sendScore(const std::string& boardId, int32_t points) {
    places_.setPlace(Place::IfThenElse);
    // Each post begins afresh: the player has just chosen to try the service again.
    beginWebSequence();
    playback_.playAndWait(sounds_.oneplay, playback_.soundPath(sounds::spost::ppw));
    return webRequest(scorePostRequest(boardId, player_, points));
}

void OnlineScores::tell(const char* recording) {
    playback_.playAndWait(sounds_.oneplay, playback_.soundPath(recording));
}

void OnlineScores::refreshAfterPost() {
    // Boards that came down but could not be kept leave the old copies to be read as if fresh.
    if (fetchBoards() == BoardsFetch::NotKept) tell(sounds::info::rsk);
    checkVersion();
}

}  // namespace tinselor
