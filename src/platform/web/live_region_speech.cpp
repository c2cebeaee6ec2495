#include "platform/web/live_region_speech.h"

#include <algorithm>
#include <cmath>

#include "platform/web/page_calls.h"

namespace tinselor::web {
namespace {

// A screen reader's normal pace, about 180 words a minute, is some 15 characters a second; a
// short text still takes the time to start reading it.
constexpr int64_t kMsPerCharacter = 65;
constexpr int64_t kShortestMs = 300;

}  // namespace

LiveRegionSpeech::LiveRegionSpeech(const Clock& clock, EventPump& pump) : clock_(clock), ended_(pump.createTimer()) {
    // The tick itself is the end: it wakes the waiting game, which then finds speaking() false.
    ended_->setHandler([this] { ended_->setEnabled(false); });
}

int64_t LiveRegionSpeech::readingMs(const std::string& text, int32_t ratePercent) {
    const int64_t normal = std::max<int64_t>(kShortestMs, kMsPerCharacter * static_cast<int64_t>(text.size()));
    return normal * 100 / (100 + std::clamp(ratePercent, -50, 100));
}

bool LiveRegionSpeech::speak(const std::string& text, bool interrupt) {
    const int64_t now = clock_.nowMs();
    const int64_t from = interrupt ? now : std::max(now, endMs_);
    endMs_ = from + readingMs(text, rate_);
    ended_->setInterval(static_cast<int>(endMs_ - now));
    ended_->setEnabled(true);
    // Web Speech's volume is a linear gain; ours is hundredths of a dB down.
    const double gain = std::pow(10.0, static_cast<double>(volume_) / 2000.0);
    tinselor_speak(pageString(text), interrupt ? 1 : 0, browserVoice_ ? 1 : 0, gain, 1.0 + rate_ / 100.0);
    return true;
}

bool LiveRegionSpeech::speaking() const { return clock_.nowMs() < endMs_; }

void LiveRegionSpeech::silence() {
    endMs_ = 0;
    ended_->setEnabled(false);
    tinselor_silence();
}

}  // namespace tinselor::web
