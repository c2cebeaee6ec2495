#include "platform/trace.h"

namespace tinselor {

Trace::Trace(const Clock& clock) : clock_(clock), startMs_(clock.nowMs()) {}

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

bool Trace::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

void Trace::line(const std::string& text) {
    if (!file_) return;
    std::fprintf(file_, "%lld %s\n", static_cast<long long>(clock_.nowMs() - startMs_), text.c_str());
    // Flushed per line: the trace is most wanted when the game ended badly.
    std::fflush(file_);
}

}  // namespace tinselor
