/*
 * Writes each warning to standard error as one line beginning "tinselor:".
 */
#include "platform/linux/stderr_diagnostics.h"

#include <cstdio>

namespace tinselor {

void StderrDiagnostics::warn(const std::string& text) { std::fprintf(stderr, "tinselor: %s\n", text.c_str()); }

}  // namespace tinselor
