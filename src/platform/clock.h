#pragma once
#include <cstdint>

namespace tinselor {

// A local date and time of day, as a finished game is stamped with.
struct CalendarTime {
    int year = 1900;
    int month = 1;  // 1-12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CalendarTime&) const = default;
};

// Milliseconds on a monotonic clock, and the date on the wall clock. The simulated platform
// sets both by hand, so nothing in the game may read the system's clocks directly.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;
    virtual CalendarTime calendarNow() const = 0;
};

}  // namespace tinselor
