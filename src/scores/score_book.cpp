#include "scores/score_book.h"

#include <utility>

#include "audio/sound_names.h"
#include "scores/digits_only.h"
#include "scores/pending_score_file.h"
#include "scores/service_requests.h"

namespace tinselor {

ScoreBook::ScoreBook(ScoreFilePaths where, Files& disk, Diagnostics& diagnostics, PostingHost& host)
    : files(std::move(where)), disk_(disk), diagnostics_(diagnostics), host_(host) {}

void ScoreBook::takeLastGame(const ScoreEntry& game, int32_t difficulty, bool closed) {
    lastScore_ = game.points;
    lastScoreClosed_ = closed;
    lastDifficulty_ = difficulty;
    localScores.insert(game);
}

std::string ScoreBook::boardOfLastGame() const { return lastDifficulty_ == 1 ? kEasyBoardId : kHardBoardId; }

void ScoreBook::readPendingScore() {
    const PendingScoreRead read = tinselor::readPendingScore(disk_, files.pendingScore);
    if (read.status == PendingScoreRead::Status::Held) {
        pending_ = PendingScore{read.score, readPendingBoard(disk_, files.pendingBoard, read.score)};
        pendingOnDisk_ = true;
    } else if (read.status == PendingScoreRead::Status::Unreadable) {
        diagnostics_.warn("the score waiting to be posted could not be read and is left as it is: " + read.error);
        host_.tell(sounds::info::psu);
    }
}

void ScoreBook::offerPendingScoreAtStart() {
    if (!pending_ || !host_.askToPostHeldScore()) return;
    // Yes to the question and no to the confirmation lets the score go for good.
    if (postPendingScore() == PendingPost::NotConfirmed) dropPending();
    pending_.reset();
}

void ScoreBook::postScore() {
    if (pending_ && host_.askToPostHeldScore()) postPendingScore();
    if (lastScoreClosed_ || lastScore_ < 1) {
        host_.tell(sounds::spost::ysl);
        return;
    }
    if (!host_.confirmPost()) return;
    send(PendingScore{lastScore_, boardOfLastGame()});
    host_.refreshAfterPost();
    lastScore_ = 0;
    lastScoreClosed_ = true;
}

// A pending score that was tried, whatever came of it, stands in for the last game's in this
// visit: the last game's score is posted in the same visit only when the player turned back.
ScoreBook::PendingPost ScoreBook::postPendingScore() {
    const PendingScore score = *pending_;
    if (score.points < 1) {
        host_.tell(sounds::spost::ysl);
        dropPending();
        lastScoreClosed_ = true;
        return PendingPost::Dropped;
    }
    if (!host_.confirmPost()) return PendingPost::NotConfirmed;
    const bool posted = send(score);
    if (posted) {
        dropPending();
        lastScoreClosed_ = true;
    }
    lastScore_ = 0;
    return posted ? PendingPost::Posted : PendingPost::KeptForLater;
}

bool ScoreBook::send(const PendingScore& score) {
    const std::string board = score.boardId.value_or(boardOfLastGame());
    const bool taken = digitsOnly(host_.sendScore(board, score.points)) == "1";
    host_.tell(taken ? sounds::spost::yss : sounds::spost::err);
    if (!taken) keepPending(score);
    return taken;
}

void ScoreBook::keepPending(const PendingScore& score) {
    // A score read at start-up that failed again is on disk already: writing it once more could
    // only fail on a full disk, and a failed rewrite must never cost the copy that is there.
    if (pending_ == score && pendingOnDisk_) return;
    pending_ = score;
    std::string error;
    pendingOnDisk_ = writePending(score, error);
    if (!pendingOnDisk_) {
        diagnostics_.warn("the score that could not be posted could not be kept either: " + error);
        // The recording just heard promised the score would be kept.
        host_.tell(sounds::info::psn);
    }
}

// The score's own file first: its four bytes are what every version reads. The record of its
// board follows; a kill between them leaves a record of another score, which counts as none.
bool ScoreBook::writePending(const PendingScore& score, std::string& error) {
    if (!writePendingScore(disk_, files.pendingScore, score.points, error)) return false;
    std::string recordError;
    if (!score.boardId) {
        disk_.remove(files.pendingBoard);
    } else if (!writePendingBoard(disk_, files.pendingBoard, *score.boardId, score.points, recordError)) {
        diagnostics_.warn("the board of the score waiting to be posted could not be kept: " + recordError);
        disk_.remove(files.pendingBoard);
    }
    return true;
}

void ScoreBook::dropPending() {
    disk_.remove(files.pendingBoard);
    // Left behind, a posted score would be offered again at the next start.
    if (!disk_.remove(files.pendingScore)) {
        diagnostics_.warn("the posted score's file " + files.pendingScore + " could not be removed");
    }
    pending_.reset();
    pendingOnDisk_ = false;
}

void ScoreBook::keepPendingScoreForNextStart() {
    if (!pending_ || pendingOnDisk_) return;
    std::string error;
    if (!writePending(*pending_, error)) {
        diagnostics_.warn("the score waiting to be posted could not be kept: " + error);
    }
}

}  // namespace tinselor
