/*
 * Holds one voice at a time and forwards each call to it. It remembers volume and rate so that a
 * new voice starts with them.
 */
#include "platform/linux/switchable_speech.h"

#include "platform/linux/espeak_speech.h"
#include "platform/linux/speech_factory.h"
#include "platform/linux/speechd_speech.h"

namespace tinselor {

SwitchableSpeech::SwitchableSpeech(AudioOutput& audio, SettingsStore& settings, std::function<void()> wake)
    : audio_(audio), wake_(wake), voice_(makeSpeech(audio, settings, std::move(wake))) {}

void SwitchableSpeech::setVolume(int32_t volume) {
    volume_ = volume;
    voice_->setVolume(volume);
}

void SwitchableSpeech::setRate(int32_t percent) {
    rate_ = percent;
    voice_->setRate(percent);
}

bool SwitchableSpeech::useDesktopVoice(bool desktop) {
    // True from the current voice means it already is the requested kind, so nothing is replaced.
    if (voice_->useDesktopVoice(desktop)) return true;
    std::unique_ptr<Speech> next;
    if (desktop) {
        std::unique_ptr<Speech> reached = SpeechdSpeech::create(wake_);
        if (reached) next = withEspeakFallback(audio_, std::move(reached));
    } else {
        next = std::make_unique<EspeakSpeech>(audio_);
    }
    // An unreachable daemon leaves the current voice in place and reports false.
    if (!next) return false;
    // The old voice is silenced before it is dropped so that it does not speak over the new voice.
    voice_->silence();
    next->setVolume(volume_);
    next->setRate(rate_);
    voice_ = std::move(next);
    return true;
}

}  // namespace tinselor
