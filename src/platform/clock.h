#pragma once
#include <cstdint>

namespace tinselor {

// Milliseconds on a monotonic clock. The simulated platform moves it by hand, so nothing in the
// game may read the wall clock directly.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;
};

}  // namespace tinselor
