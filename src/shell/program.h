#pragma once
#include "platform/platform.h"

namespace tinselor {

// Runs the game on this thread from start-up to shut-down and returns the exit status.
int runProgram(Platform& platform);

}  // namespace tinselor
