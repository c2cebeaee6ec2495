#include <cstdio>
#include <filesystem>

#include "scores/board_cache.h"
#include "scores/online_scores.h"
#include "scores/service_requests.h"

namespace tinselor {
namespace {

std::string withoutLastCharacter(std::string body) {
    if (!body.empty()) body.pop_back();
    return body;
}

}  // namespace

OnlineScores::BoardsFetch OnlineScores::fetchBoards() {
    // After a post that had no answer at all, "please wait" would be followed by nothing.
    if (serviceUnreachable_) return BoardsFetch::NotDownloaded;
    // "Please wait" plays while the boards come down, and is heard to its end before anything
    // else is said.
    playback_.startPlaying(sounds_.oneplay, playback_.soundPath("/info/rsd.wav"));
    const std::string easy = withoutLastCharacter(webRequest(boardRequest(kEasyBoardId)));
    pump_.yieldOnce();
    const std::string hard = withoutLastCharacter(webRequest(boardRequest(kHardBoardId)));
    BoardsFetch outcome = BoardsFetch::NotDownloaded;
    if (!easy.empty() && !hard.empty()) {
        const ScoreFilePaths& files = book_.files;
        std::string error;
        outcome = BoardsFetch::Kept;
        if (!saveBoards(files.easyBoard, files.hardBoard, completeBoardText(easy), completeBoardText(hard), error)) {
            std::fprintf(stderr, "tinselor: the downloaded boards could not all be kept: %s\n", error.c_str());
            outcome = BoardsFetch::NotKept;
        }
        pump_.yieldOnce();
        loadBoards();
    }
    playback_.waitWhilePlaying(sounds_.oneplay);
    return outcome;
}

bool OnlineScores::boardsCached() const {
    const ScoreFilePaths& files = book_.files;
    std::error_code ignored;
    return std::filesystem::exists(files.easyBoard, ignored) && std::filesystem::exists(files.hardBoard, ignored);
}

void OnlineScores::loadBoards() { book_.boards.load(book_.files.easyBoard, book_.files.hardBoard); }

}  // namespace tinselor
