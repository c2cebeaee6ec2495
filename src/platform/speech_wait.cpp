#include "platform/speech_wait.h"

#include <algorithm>
#include <memory>

namespace tinselor {

namespace {

// Five characters a second is slower than espeak-ng's slowest rate; the start allows for a
// daemon that first loads its voice, or for a desktop voice that stops answering mid-text and
// gives way to the built-in one, which first says why (about five seconds) and then the text.
constexpr int64_t kStartMs = 9000;
constexpr int64_t kPerCharacterMs = 200;
// A timer's interval is an int, and no wait should outlast a few minutes whatever the text.
constexpr int64_t kLongestMs = 5 * 60 * 1000;

}  // namespace

int64_t speechTimeLimitMs(const std::string& text) {
    const int64_t characters = static_cast<int64_t>(std::min<size_t>(text.size(), kLongestMs / kPerCharacterMs));
    return std::min(kStartMs + kPerCharacterMs * characters, kLongestMs);
}

bool waitForSpeech(EventPump& pump, Speech& voice, const std::string& text) {
    bool overdue = false;
    const std::unique_ptr<Timer> limit = pump.createTimer();
    limit->setInterval(static_cast<int>(speechTimeLimitMs(text)));
    limit->setHandler([&overdue] { overdue = true; });
    limit->setEnabled(true);
    while (voice.speaking() && !overdue) pump.wait();
    if (!overdue) return true;
    voice.giveUp();
    return false;
}

}  // namespace tinselor
