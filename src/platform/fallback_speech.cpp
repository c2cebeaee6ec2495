#include "platform/fallback_speech.h"

namespace tinselor {

FallbackSpeech::FallbackSpeech(std::unique_ptr<Speech> chosen, Maker makeFallback, std::string notice)
    : chosen_(std::move(chosen)), makeFallback_(std::move(makeFallback)), notice_(std::move(notice)) {}

bool FallbackSpeech::speak(const std::string& text, bool interrupt) {
    if (!chosen_) return sayOnFallback({text}, interrupt);
    const bool lost = chosen_->lost();
    // Cut off on purpose, or heard to its end: what was given before is no longer owed.
    if (interrupt || (!lost && !chosen_->speaking())) unheard_.clear();
    unheard_.push_back(text);
    // A voice that refuses a text has lost its engine (a daemon that died does this); it is not
    // asked again, so one loss costs one refusal, not one per text.
    if (!lost && chosen_->speak(text, interrupt)) return true;
    return takeOver(interrupt);
}

bool FallbackSpeech::speaking() const {
    if (chosen_ && chosen_->lost()) takeOver(false);
    if (chosen_) return chosen_->speaking();
    return fallback_ && fallback_->speaking();
}

void FallbackSpeech::silence() {
    unheard_.clear();
    if (chosen_) chosen_->silence();
    if (fallback_) fallback_->silence();
}

void FallbackSpeech::giveUp() {
    unheard_.clear();
    if (chosen_) chosen_->giveUp();
    if (fallback_) fallback_->giveUp();
}

void FallbackSpeech::setVolume(int32_t volume) {
    volume_ = volume;
    if (chosen_) chosen_->setVolume(volume);
    if (fallback_) fallback_->setVolume(volume);
}

void FallbackSpeech::setRate(int32_t percent) {
    rate_ = percent;
    if (chosen_) chosen_->setRate(percent);
    if (fallback_) fallback_->setRate(percent);
}

bool FallbackSpeech::useDesktopVoice(bool desktop) {
    return chosen_ && !chosen_->lost() ? chosen_->useDesktopVoice(desktop) : fallback().useDesktopVoice(desktop);
}

bool FallbackSpeech::takeOver(bool interrupt) const {
    chosen_.reset();
    const std::vector<std::string> owed = std::move(unheard_);
    unheard_.clear();
    // Lost while nothing was owed: the notice waits for the next text rather than come from nowhere.
    if (owed.empty()) return true;
    return sayOnFallback(owed, interrupt);
}

// The notice first; the texts queue behind it rather than cut it off. True when the last text
// was taken.
bool FallbackSpeech::sayOnFallback(const std::vector<std::string>& texts, bool interrupt) const {
    Speech& voice = fallback();
    if (!notice_.empty()) {
        if (voice.speak(notice_, interrupt)) interrupt = false;
        notice_.clear();
    }
    bool taken = true;
    for (const std::string& text : texts) {
        taken = voice.speak(text, interrupt);
        interrupt = false;
    }
    return taken;
}

Speech& FallbackSpeech::fallback() const {
    if (!fallback_) {
        fallback_ = makeFallback_();
        fallback_->setVolume(volume_);
        fallback_->setRate(rate_);
    }
    return *fallback_;
}

}  // namespace tinselor
