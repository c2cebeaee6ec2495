#pragma once
#include <string>

namespace tinselor {

// The folder the running program was started from, whatever the current folder; "." when the
// system will not say.
std::string programFolder();

}  // namespace tinselor
