#pragma once
#include "platform/diagnostics.h"

namespace tinselor {

// Warnings go to standard error, one line each, named as the program's own.
class StderrDiagnostics : public Diagnostics {
public:
    void warn(const std::string& text) override;
};

}  // namespace tinselor
