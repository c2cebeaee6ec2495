#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/speech.h"

namespace tinselor {

// The player's chosen voice for as long as it answers, then a voice that is always there. The
// change is said aloud by the new voice before the text it speaks, so that a player who hears a
// different voice, or who lost their screen reader's, knows why.
class FallbackSpeech : public Speech {
public:
    using Maker = std::function<std::unique_ptr<Speech>()>;

    // A null `chosen` voice could not be had at all: the fallback speaks from the first text on,
    // and says `notice` first all the same. `makeFallback` is called once, when first needed.
    FallbackSpeech(std::unique_ptr<Speech> chosen, Maker makeFallback, std::string notice);

    bool speak(const std::string& text, bool interrupt) override;
    bool speaking() const override;
    void silence() override;
    // Kept for the fallback too, which may only be made later.
    void setVolume(int32_t volume) override;
    void setRate(int32_t percent) override;
    // Answered by whichever voice speaks now.
    bool useDesktopVoice(bool desktop) override;

    bool fellBack() const { return !chosen_; }

private:
    Speech& fallback();

    std::unique_ptr<Speech> chosen_;
    Maker makeFallback_;
    std::unique_ptr<Speech> fallback_;
    std::string notice_;  // emptied once it has been said
    int32_t volume_ = 0;
    int32_t rate_ = 0;
};

}  // namespace tinselor
