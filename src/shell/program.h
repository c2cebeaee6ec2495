#pragma once
#include "platform/platform.h"

namespace tinselor {

class MainForm;

// Runs the game on this thread from start-up to shut-down and returns the exit status.
int runProgram(Platform& platform);
// The same for a form made by the caller, which can then look at it afterwards.
int runForm(MainForm& form, Platform& platform);

}  // namespace tinselor
