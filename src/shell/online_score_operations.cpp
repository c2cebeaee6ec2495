#include "shell/main_form.h"

// Posting and reading the score lists aloud are not built yet; the main menu already offers
// them through these operations, which return to the menu at once until they are.

namespace tinselor {

void MainForm::readLocalScores() {}
void MainForm::openOnlineBoards() {}
void MainForm::postScore() {}
void MainForm::postPendingScore(int32_t) {}

}  // namespace tinselor
