#pragma once
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/clock.h"

namespace tinselor::testing {

// A clock the speech tests move by hand, so the reading time of a text passes when they say.
struct ManualClock : Clock {
    int64_t now = 1000;
    int64_t nowMs() const override { return now; }
    CalendarTime calendarNow() const override { return {}; }
};

// The last text of one of the page's records of what was said, kept on its main thread:
// "spokenTexts" (the live region), "browserVoiceTexts" (Web Speech), "embeddedVoiceTexts" (the
// voice worker).
inline std::string lastSpoken(const char* record = "spokenTexts") {
    char* text = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT(
        {
            var texts = Module[UTF8ToString($0)] || [];
            var last = texts.length ? texts[texts.length - 1] : "";
            var length = lengthBytesUTF8(last) + 1;
            var at = _malloc(length);
            stringToUTF8(last, at, length);
            return at;
        },
        record));
    std::string copy = text;
    std::free(text);
    return copy;
}

// How many texts that record holds.
inline int textsIn(const char* record) {
    return MAIN_THREAD_EM_ASM_INT({ return (Module[UTF8ToString($0)] || []).length; }, record);
}

}  // namespace tinselor::testing
