#include "audio/sound_names.h"
#include "scores/board_cache.h"
#include "scores/online_scores.h"
#include "scores/service_requests.h"

namespace tinselor {
namespace {

std::string withoutLastCharacter(std::string body) {
    if (!body.empty()) body.pop_back();
    return body;
}

// The service ends a board with one last character, so a board that came down holding no score
// is that character alone; no answer at all is the empty text.
bool cameDownEmpty(const std::string& body) { return body.size() == 1; }

}  // namespace

OnlineScores::BoardsFetch OnlineScores::fetchBoards() {
    // After a post that had no answer at all, "please wait" would be followed by nothing.
    if (serviceUnreachable_) return BoardsFetch::NotDownloaded;
    // "Please wait" plays while the boards come down, and is heard to its end before anything
    // else is said.
    playback_.startPlaying(sounds_.oneplay, playback_.soundPath(sounds::info::rsd));
    const std::string easyBody = webRequest(boardRequest(kEasyBoardId));
    platform_.pump.yieldOnce();
    const std::string hardBody = webRequest(boardRequest(kHardBoardId));
    const std::string easy = withoutLastCharacter(easyBody);
    const std::string hard = withoutLastCharacter(hardBody);
    BoardsFetch outcome = BoardsFetch::NotDownloaded;
    if (!easyBody.empty() && !hardBody.empty() && (cameDownEmpty(easyBody) || cameDownEmpty(hardBody))) {
        outcome = BoardsFetch::EmptyBoard;
    } else if (!easy.empty() && !hard.empty()) {
        const ScoreFilePaths& files = book_.files;
        std::string error;
        outcome = BoardsFetch::Kept;
        if (!saveBoards(platform_.files, files.easyBoard, files.hardBoard, completeBoardText(easy),
                        completeBoardText(hard), error)) {
            platform_.diagnostics.warn("the downloaded boards could not all be kept: " + error);
            outcome = BoardsFetch::NotKept;
        }
        platform_.pump.yieldOnce();
        loadBoards();
    }
    playback_.waitWhilePlaying(sounds_.oneplay);
    return outcome;
}

bool OnlineScores::boardsCached() const {
    return platform_.files.exists(book_.files.easyBoard) && platform_.files.exists(book_.files.hardBoard);
}

void OnlineScores::loadBoards() { book_.boards.load(platform_.files, book_.files.easyBoard, book_.files.hardBoard); }

}  // namespace tinselor
