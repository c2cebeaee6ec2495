/*
 * Writes and reads the stamps of score entries. formatDateTime picks one of three shapes,
 * depending on whether the date is kZeroDate and whether the time is midnight. parseDateTime tells
 * the shapes apart by length alone. It accepts only real calendar dates and clock times.
 */
#include "scores/score_entry.h"

#include <cstdio>

namespace tinselor {
namespace {

// The Gregorian rule: 2000 is a leap year, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12. parseDatePart checks this before calling.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Exactly `width` decimal digits, nothing else.
std::optional<int> fixedDigits(std::string_view text, size_t width) {
    // Requiring the exact width and digits only rejects signs and spaces, such as "+5" or " 5".
    // With at most four digits, the int cannot overflow.
    if (text.size() != width) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "yyyy-mm-dd" into the date fields of `stamp`.
bool parseDatePart(std::string_view text, DateTime& stamp) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    auto year = fixedDigits(text.substr(0, 4), 4);
    auto month = fixedDigits(text.substr(5, 2), 2);
    auto day = fixedDigits(text.substr(8, 2), 2);
    if (!year || !month || !day) return false;
    // The day is checked against that month's length: 2023-02-29 is rejected, 2024-02-29 is
    // accepted.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) return false;
    stamp.year = *year;
    stamp.month = *month;
    stamp.day = *day;
    return true;
}

// "hh:mm:ss" into the time fields of `stamp`.
bool parseTimePart(std::string_view text, DateTime& stamp) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    auto hour = fixedDigits(text.substr(0, 2), 2);
    auto minute = fixedDigits(text.substr(3, 2), 2);
    auto second = fixedDigits(text.substr(6, 2), 2);
    // Hours run 0 to 23 and seconds 0 to 59, so a second of 60 is refused.
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return false;
    stamp.hour = *hour;
    stamp.minute = *minute;
    stamp.second = *second;
    return true;
}

}  // namespace

std::string formatDateTime(const DateTime& stamp) {
    const bool midnight = stamp.hour == 0 && stamp.minute == 0 && stamp.second == 0;
    // Only the date fields are compared; the time of day plays no part here.
    const bool zeroDate = stamp.year == kZeroDate.year && stamp.month == kZeroDate.month && stamp.day == kZeroDate.day;
    char text[48];
    // The zero date at midnight is checked first, so it comes out as "#00:00:00#"; it reads back
    // the same either way.
    if (zeroDate) {
        std::snprintf(text, sizeof text, "#%02d:%02d:%02d#", stamp.hour, stamp.minute, stamp.second);
    } else if (midnight) {
        std::snprintf(text, sizeof text, "#%04d-%02d-%02d#", stamp.year, stamp.month, stamp.day);
    } else {
        std::snprintf(text, sizeof text, "#%04d-%02d-%02d %02d:%02d:%02d#", stamp.year, stamp.month, stamp.day,
                      stamp.hour, stamp.minute, stamp.second);
    }
    return text;
}

std::optional<DateTime> parseDateTime(std::string_view text) {
    DateTime stamp{};
    bool ok = false;
    // The three shapes have lengths 8, 10 and 19. The "#" signs must already be stripped:
    // "#13:04:59#" has length 10, so it fails as a date.
    if (text.size() == 8) {
        // A time given alone takes its date from kZeroDate, so a stamp written in that shape reads
        // back on the same day.
        stamp = kZeroDate;
        ok = parseTimePart(text, stamp);
    } else if (text.size() == 10) {
        ok = parseDatePart(text, stamp);
    } else if (text.size() == 19 && text[10] == ' ') {
        // Both halves must parse. If either fails, the result is nothing.
        ok = parseDatePart(text.substr(0, 10), stamp) && parseTimePart(text.substr(11), stamp);
    }
    if (!ok) return std::nullopt;
    return stamp;
}

}  // namespace tinselor
