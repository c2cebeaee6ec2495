#include "scores/score_book.h"

namespace tinselor {

void ScoreBook::letPendingScoreGo() {
    pendingScoreFlag = false;
    pendingScore = 0;
}

}  // namespace tinselor
