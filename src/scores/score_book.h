#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "scores/board_cache.h"
#include "scores/local_score_table.h"
#include "scores/score_entry.h"
#include "scores/score_file_migration.h"

namespace tinselor {

// What the game knows of its scores from one screen to the next: the best games played here,
// the cached online boards, the last game's score, and a score waiting to be posted.
struct ScoreBook {
    explicit ScoreBook(ScoreFilePaths where) : files(std::move(where)) {}

    ScoreFilePaths files;
    LocalScoreTable localScores;
    bool localScoresLoaded = false;  // a table never loaded must never be saved over the stored one
    ScoreEntry newScore;             // the last game, as offered to the table
    Boards boards;
    // The last game's score was posted or let go, so the post entry no longer offers it.
    bool scoreClosed = false;
    // A score the service did not take, offered again until it is posted or let go.
    bool pendingScoreFlag = false;
    int32_t pendingScore = 0;
    bool pendingFileWritten = false;  // its file already holds it, so shut-down need not write it
    std::string boardId;              // the board of the last post

    void letPendingScoreGo();
};

}  // namespace tinselor
