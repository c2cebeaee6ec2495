/*
 * Forwards every Speech call unchanged to the wrapped voice, first writing a "speak " line to the
 * trace for each text when the trace is open.
 */
#pragma once
#include <string>

#include "platform/speech.h"
#include "platform/trace.h"

namespace tinselor {

// Puts every text spoken into the maintainers' trace, whichever voice speaks it.
class TracedSpeech : public Speech {
public:
    TracedSpeech(Speech& voice, Trace& trace) : voice_(voice), trace_(trace) {}

    bool speak(const std::string& text, bool interrupt) override {
        // The line is built only when on() is true, and is written before the voice speaks,
        // whatever speak returns.
        if (trace_.on()) trace_.line("speak " + text);
        return voice_.speak(text, interrupt);
    }
    bool speaking() const override { return voice_.speaking(); }
    void silence() override { voice_.silence(); }
    void giveUp() override { voice_.giveUp(); }
    bool lost() const override { return voice_.lost(); }
    void setVolume(int32_t volume) override { voice_.setVolume(volume); }
    void setRate(int32_t percent) override { voice_.setRate(percent); }
    bool useDesktopVoice(bool desktop) override { return voice_.useDesktopVoice(desktop); }

private:
    Speech& voice_;
    Trace& trace_;
};

}  // namespace tinselor
