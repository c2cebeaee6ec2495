#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/speech.h"

namespace tinselor {

// The player's chosen voice for as long as it answers, then a voice that is always there. The
// change is said aloud by the new voice before the text it speaks, so that a player who hears a
// different voice, or who lost their screen reader's, knows why. A chosen voice found lost while
// it speaks hands over at once: the fallback says what the lost one had not finished, after the
// notice, so a game waiting on that speech hears it all the same.
class FallbackSpeech : public Speech {
public:
    using Maker = std::function<std::unique_ptr<Speech>()>;

    // A null `chosen` voice could not be had at all: the fallback speaks from the first text on,
    // and says `notice` first all the same. `makeFallback` is called once, when first needed.
    FallbackSpeech(std::unique_ptr<Speech> chosen, Maker makeFallback, std::string notice);

    bool speak(const std::string& text, bool interrupt) override;
    bool speaking() const override;
    void silence() override;
    void giveUp() override;
    // Kept for the fallback too, which may only be made later.
    void setVolume(int32_t volume) override;
    void setRate(int32_t percent) override;
    // Answered by whichever voice speaks now.
    bool useDesktopVoice(bool desktop) override;

    bool fellBack() const { return !chosen_; }

private:
    // The hand-over may happen while the game only asks whether speech goes on, hence const.
    bool takeOver(bool interrupt) const;
    bool sayOnFallback(const std::vector<std::string>& texts, bool interrupt) const;
    Speech& fallback() const;

    // Mutable for takeOver: the loss is found when the game asks whether the voice still speaks.
    mutable std::unique_ptr<Speech> chosen_;
    Maker makeFallback_;
    mutable std::unique_ptr<Speech> fallback_;
    mutable std::string notice_;  // emptied once it has been said
    // What the chosen voice was given since it was last heard silent: what a loss may have cost.
    mutable std::vector<std::string> unheard_;
    int32_t volume_ = 0;
    int32_t rate_ = 0;
};

}  // namespace tinselor
