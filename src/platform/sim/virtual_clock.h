#pragma once
#include "platform/clock.h"

namespace tinselor::sim {

class VirtualClock : public Clock {
public:
    int64_t nowMs() const override { return now_; }
    void advanceTo(int64_t ms) {
        if (ms > now_) now_ = ms;
    }
    // The wall clock stands still at whatever the test sets.
    CalendarTime calendarNow() const override { return calendar; }
    CalendarTime calendar{2026, 12, 24, 18, 30, 0};

private:
    int64_t now_ = 0;
};

}  // namespace tinselor::sim
