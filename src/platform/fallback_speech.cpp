#include "platform/fallback_speech.h"

namespace tinselor {

FallbackSpeech::FallbackSpeech(std::unique_ptr<Speech> chosen, Maker makeFallback, std::string notice)
    : chosen_(std::move(chosen)), makeFallback_(std::move(makeFallback)), notice_(std::move(notice)) {}

bool FallbackSpeech::speak(const std::string& text, bool interrupt) {
    if (chosen_) {
        if (chosen_->speak(text, interrupt)) return true;
        // A voice that refuses a text has lost its engine (a daemon that died does this); it is
        // not asked again, so one loss costs one refusal, not one per text.
        chosen_.reset();
    }
    Speech& voice = fallback();
    if (!notice_.empty()) {
        const bool told = voice.speak(notice_, interrupt);
        notice_.clear();
        if (told) return voice.speak(text, false);
    }
    return voice.speak(text, interrupt);
}

bool FallbackSpeech::speaking() const {
    if (chosen_) return chosen_->speaking();
    return fallback_ && fallback_->speaking();
}

void FallbackSpeech::silence() {
    if (chosen_) chosen_->silence();
    if (fallback_) fallback_->silence();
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
    return chosen_ ? chosen_->useDesktopVoice(desktop) : fallback().useDesktopVoice(desktop);
}

Speech& FallbackSpeech::fallback() {
    if (!fallback_) {
        fallback_ = makeFallback_();
        fallback_->setVolume(volume_);
        fallback_->setRate(rate_);
    }
    return *fallback_;
}

}  // namespace tinselor
