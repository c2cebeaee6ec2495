#pragma once
#include <string>
#include <vector>

#include "platform/linux/http_transfer.h"

namespace tinselor {

// Loads tinselor-http.so the first time it is asked, from any thread: beside the program (the
// build tree), else where the installation put it relative to the program's folder. Null, with
// the reason told once on stderr, when it cannot be loaded; every request then fails as one that
// found no service.
PerformHttpTransfer httpModule();

// The first of these files that loads as the module; null, with every reason in `error`, when
// none does.
PerformHttpTransfer loadHttpModule(const std::vector<std::string>& candidates, std::string& error);

}  // namespace tinselor
