#include "audio/sound_names.h"
#include "scores/online_scores.h"
#include "scores/service_requests.h"

namespace tinselor {

bool OnlineScores::askToPostHeldScore() { return playback_.askYesNo(1); }

bool OnlineScores::confirmPost() {
    return playback_.askYesNo(sounds_.oneplay, playback_.soundPath(sounds::spost::ayc));
}

std::string OnlineScores::sendScore(const std::string& boardId, int32_t points) {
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
    std::string answer = webRequest(scorePostRequest(boardId, player_, points));
    places_.setPlace(Place::IfThenElse);
    return answer;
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
