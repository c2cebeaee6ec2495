#include "scores/board_cache.h"
#include "scores/score_file_migration.h"
#include "scores/service_requests.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

std::string withoutLastCharacter(std::string body) {
    if (!body.empty()) body.pop_back();
    return body;
}

}  // namespace

MainForm::BoardsFetch MainForm::fetchBoards() {
    // After a post that had no answer at all, "please wait" would be followed by nothing.
    if (serviceUnreachable_) return BoardsFetch::NotDownloaded;
    // "Please wait" plays while the boards come down, and is heard to its end before anything
    // else is said.
    playback.startPlaying(sounds.oneplay, spath + "/info/rsd.wav");
    const std::string easy = withoutLastCharacter(webRequest(boardRequest(kEasyBoardId)));
    pump().yieldOnce();
    const std::string hard = withoutLastCharacter(webRequest(boardRequest(kHardBoardId)));
    BoardsFetch outcome = BoardsFetch::NotDownloaded;
    if (!easy.empty() && !hard.empty()) {
        const ScoreFilePaths files = scoreFilePathsIn(platform_.paths.dataDir);
        std::string error;
        outcome = BoardsFetch::Kept;
        if (!saveBoards(platform_.files, files.easyBoard, files.hardBoard, completeBoardText(easy), completeBoardText(hard), error)) {
            platform_.diagnostics.warn("the downloaded boards could not all be kept: " + error);
            outcome = BoardsFetch::NotKept;
        }
        pump().yieldOnce();
        loadBoards();
    }
    playback.waitWhilePlaying(sounds.oneplay);
    return outcome;
}

bool MainForm::boardsCached() const {
    const ScoreFilePaths files = scoreFilePathsIn(platform_.paths.dataDir);
    return platform_.files.exists(files.easyBoard) && platform_.files.exists(files.hardBoard);
}

}  // namespace tinselor
