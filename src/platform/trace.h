#pragma once
#include <cstdio>
#include <string>

#include "platform/clock.h"

namespace tinselor {

// A line per event for maintainers (--trace FILE). Callers test on() before building a line, so
// a game without a trace pays one branch.
class Trace {
public:
    explicit Trace(const Clock& clock);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool open(const std::string& path);
    bool on() const { return file_ != nullptr; }
    void line(const std::string& text);

private:
    const Clock& clock_;
    int64_t startMs_;
    std::FILE* file_ = nullptr;
};

}  // namespace tinselor
