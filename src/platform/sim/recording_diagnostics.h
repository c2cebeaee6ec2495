#pragma once
#include <string>
#include <vector>

#include "platform/diagnostics.h"

namespace tinselor::sim {

// Keeps every warning, in order, for the tests to read.
class RecordingDiagnostics : public Diagnostics {
public:
    void warn(const std::string& text) override { warnings.push_back(text); }

    std::vector<std::string> warnings;
};

}  // namespace tinselor::sim
