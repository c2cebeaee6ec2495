#pragma once
#include <string>

#include "platform/diagnostics.h"
#include "platform/web/page_calls.h"

namespace tinselor::web {

// The browser's console: where whoever looks after the page sees what went wrong.
class ConsoleDiagnostics : public Diagnostics {
public:
    void warn(const std::string& text) override { tinselor_console_warn(pageString(text)); }
};

}  // namespace tinselor::web
