#pragma once
#include <functional>
#include <memory>

#include "platform/audio_output.h"
#include "platform/settings_store.h"
#include "platform/speech.h"

namespace tinselor {

// The text voice the player chooses while the game runs: starts as makeSpeech decides, and
// moves between espeak-ng and speech-dispatcher on request, keeping the volume and rate chosen.
class SwitchableSpeech : public Speech {
public:
    SwitchableSpeech(AudioOutput& audio, SettingsStore& settings, std::function<void()> wake);

    bool speak(const std::string& text, bool interrupt) override { return voice_->speak(text, interrupt); }
    bool speaking() const override { return voice_->speaking(); }
    void silence() override { voice_->silence(); }
    void giveUp() override { voice_->giveUp(); }
    bool lost() const override { return voice_->lost(); }
    void setVolume(int32_t volume) override;
    void setRate(int32_t percent) override;
    bool useDesktopVoice(bool desktop) override;

private:
    AudioOutput& audio_;
    std::function<void()> wake_;
    std::unique_ptr<Speech> voice_;
    int32_t volume_ = 0;
    int32_t rate_ = 0;
};

}  // namespace tinselor
