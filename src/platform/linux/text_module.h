#pragma once
#include <string>
#include <vector>

#include "platform/linux/text_drawing.h"

namespace tinselor {

// Loads tinselor-text.so the first time it is asked: beside the program (the build tree), else
// where the installation put it relative to the program's folder. Null, with the reason in `error`,
// when it cannot be loaded (asked again, it gives the same answer).
const TextDrawing* textModule(std::string& error);

// The first of these files that loads as the module; null, with every reason in `error`, when
// none does.
const TextDrawing* loadTextModule(const std::vector<std::string>& candidates, std::string& error);

}  // namespace tinselor
