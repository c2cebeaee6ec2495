#pragma once
#include <string>
#include <vector>

namespace tinselor {

// The game's own modules (tinselor-http.so, tinselor-text.so) carry libraries that are not needed
// before the first sound, so they are loaded when first used rather than with the program.

// Where a module called `name` is looked for: beside the program (the build tree), else where the
// installation put it, `installedPath` relative to the program's folder.
std::vector<std::string> moduleCandidates(const std::string& name, const std::string& installedPath);

// The entry point `symbol` of the first of `candidates` that loads and has it; null, with every
// reason in `error`, when none does. `what` names the module in the reason for a library that
// loads but lacks the entry point.
void* loadModuleEntry(const std::vector<std::string>& candidates, const char* symbol, const std::string& what,
                      std::string& error);

}  // namespace tinselor
