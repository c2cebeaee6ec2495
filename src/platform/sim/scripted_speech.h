#pragma once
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

    void failFromNowOn() { broken_ = true; }
    // A voice that takes every text and never reports an end, as a speech daemon that died
    // mid-message: it speaks until silenced.
    void neverEndFromNowOn() {
        settle();
        endless_ = true;
    }
    std::optional<int64_t> nextEndMs() const;
    // Every text given to speak, in order, whether or not it was heard to its end.
    const std::vector<std::string>& spoken() const { return spoken_; }

    static int64_t durationMs(const std::string& text) { return 100 + 40 * static_cast<int64_t>(text.size()); }

private:
    void settle() const;

    const VirtualClock& clock_;
    bool broken_ = false;
    bool endless_ = false;
    std::vector<std::string> spoken_;
    mutable std::deque<std::string> queue_;
    mutable int64_t currentEndMs_ = 0;
};

}  // namespace tinselor::sim
