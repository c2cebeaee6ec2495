#pragma once
#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/virtual_clock.h"
#include "platform/speech.h"

namespace tinselor::sim {

// Speech that takes a predictable time: 100 ms plus 40 ms a character, one text after another.
class ScriptedSpeech : public Speech {
public:
    explicit ScriptedSpeech(const VirtualClock& clock) : clock_(clock) {}

    bool speak(const std::string& text, bool interrupt) override;
    bool speaking() const override;
    void silence() override;
    // Held within the ranges the voices promise, as the real ones hold them; the rate asked for is
    // kept too, so a test can tell the game's own limits from the voice's.
    void setVolume(int32_t volume) override { volume_ = std::clamp(volume, -10000, 0); }
    void setRate(int32_t percent) override {
        rateAsked_ = percent;
        rate_ = std::clamp(percent, -50, 100);
    }
    bool useDesktopVoice(bool desktop) override;

    void failFromNowOn() { broken_ = true; }
    // As on a desktop where speech-dispatcher cannot be reached.
    void withoutDesktopVoice() { desktopReachable_ = false; }
    int32_t volume() const { return volume_; }
    int32_t rate() const { return rate_; }
    int32_t rateAsked() const { return rateAsked_; }
    bool desktopVoice() const { return desktop_; }
    // A voice that takes every text and never reports an end, as a speech daemon that died
    // mid-message: it speaks until silenced.
    void neverEndFromNowOn() {
        settle();
        endless_ = true;
    }
    // A voice that stops answering while it speaks, as a hung speech daemon found out by a
    // deadline: it is lost, says nothing more and refuses every text.
    void loseFromNowOn() {
        lost_ = true;
        broken_ = true;
        queue_.clear();
    }
    bool lost() const override { return lost_; }
    std::optional<int64_t> nextEndMs() const;
    // Every text given to speak, in order, whether or not it was heard to its end.
    const std::vector<std::string>& spoken() const { return spoken_; }

    static int64_t durationMs(const std::string& text) { return 100 + 40 * static_cast<int64_t>(text.size()); }

private:
    void settle() const;

    const VirtualClock& clock_;
    bool broken_ = false;
    bool lost_ = false;
    bool desktopReachable_ = true;
    bool desktop_ = false;
    int32_t volume_ = 0;
    int32_t rate_ = 0;
    int32_t rateAsked_ = 0;
    bool endless_ = false;
    std::vector<std::string> spoken_;
    mutable std::deque<std::string> queue_;
    mutable int64_t currentEndMs_ = 0;
};

}  // namespace tinselor::sim
