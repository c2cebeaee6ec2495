#include "shell/main_form.h"

// The game itself is not built yet: the menus, keys and shut-down already call into it through
// these operations, which do nothing until it is.

namespace tinselor {

void MainForm::startGame() {}
void MainForm::clearAllGifts(bool) {}
void MainForm::walk(const std::string&, const std::string&) {}
void MainForm::confirmQuit() {}
void MainForm::freezeFalling() {}
void MainForm::resumeFalling() {}
void MainForm::toggleAlarms() {}
void MainForm::crackWhip() {}
void MainForm::stun() {}
void MainForm::reportStatus(bool, bool) {}
void MainForm::pauseGame() {}
void MainForm::unpauseGame() {}
void MainForm::collectPointBonus() {}
void MainForm::fireSuperweapon() {}

}  // namespace tinselor
