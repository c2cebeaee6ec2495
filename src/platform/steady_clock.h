/*
 * Supplies the game's clock: elapsed milliseconds from the monotonic steady clock, and calendar
 * fields from the local time zone.
 */
#pragma once
#include <chrono>
#include <ctime>

#include "platform/clock.h"

namespace tinselor {

class SteadyClock : public Clock {
public:
    int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    CalendarTime calendarNow() const override {
        const std::time_t seconds = std::time(nullptr);
        std::tm local{};
        localtime_r(&seconds, &local);
        // std::tm counts years from 1900 and months from 0, so both are shifted to make January
        // month 1.
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    }
};

}  // namespace tinselor
