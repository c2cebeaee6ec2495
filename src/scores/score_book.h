#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/diagnostics.h"
#include "platform/files.h"
#include "scores/board_cache.h"
#include "scores/local_score_table.h"
#include "scores/posting_host.h"
#include "scores/score_entry.h"
#include "scores/score_file_migration.h"

namespace tinselor {

// What the game knows of its scores from one screen to the next: the best games played here,
// the cached online boards, the last game's score, and a score waiting to be posted. The last
// game's score and the waiting one change only here, by the rules of posting: the menus, the
// start-up and the shut-down ask, and the book decides.
class ScoreBook {
public:
    ScoreBook(ScoreFilePaths where, Files& disk, Diagnostics& diagnostics, PostingHost& host);

    ScoreFilePaths files;
    LocalScoreTable localScores;
    bool localScoresLoaded = false;  // a table never loaded must never be saved over the stored one
    Boards boards;

    // The game just over goes into the table, and may be posted unless `closed` (a game the
    // superweapon won). `difficulty`: 1 easy, 2 hard.
    void takeLastGame(const ScoreEntry& game, int32_t difficulty, bool closed);
    int32_t lastScore() const { return lastScore_; }
    // Posted or let go, so the post entry no longer offers it.
    bool lastScoreClosed() const { return lastScoreClosed_; }

    // A score the service did not take, offered again until it is posted or let go.
    bool holdsPendingScore() const { return pending_.has_value(); }
    int32_t pendingScore() const { return pending_ ? pending_->points : 0; }

    // At start-up: the score a past run could not post. Its file stays until the score is posted
    // or let go, so a kill at any moment loses nothing.
    void readPendingScore();
    // After the intro: offers the waiting score once. Whatever comes of it, this run asks no more;
    // a score that failed again waits on disk for the next start.
    void offerPendingScoreAtStart();
    // The main menu's post entry: the waiting score first, then the last game's.
    void postScore();
    // At shut-down: a waiting score not yet on disk is written for the next start.
    void keepPendingScoreForNextStart();

private:
    struct PendingScore {
        int32_t points = 0;
        // The board it was won on; a score kept by an older version has none, and goes to the
        // board of the last game played.
        std::optional<std::string> boardId;
        bool operator==(const PendingScore& other) const {
            return points == other.points && boardId == other.boardId;
        }
    };
    enum class PendingPost { NotConfirmed, Dropped, Posted, KeptForLater };

    PendingPost postPendingScore();
    // True when the service took it; otherwise it becomes the waiting score.
    bool send(const PendingScore& score);
    void keepPending(const PendingScore& score);
    bool writePending(const PendingScore& score, std::string& error);
    void dropPending();
    std::string boardOfLastGame() const;

    Files& disk_;
    Diagnostics& diagnostics_;
    PostingHost& host_;
    int32_t lastScore_ = 0;
    bool lastScoreClosed_ = false;
    int32_t lastDifficulty_ = 1;
    std::optional<PendingScore> pending_;
    bool pendingOnDisk_ = false;  // its files hold it as it stands, so shut-down need not write them
};

}  // namespace tinselor
