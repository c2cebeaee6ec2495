/*
 * A game clock in milliseconds from the monotonic steady_clock, so only differences between
 * readings mean anything.
 */
#pragma once
#include <chrono>

#include "platform/clock.h"

namespace tinselor {

class SteadyClock : public Clock {
public:
    int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace tinselor
