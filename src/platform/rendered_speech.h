#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/speech.h"

namespace tinselor {

// A voice whose texts are rendered to samples and played as one voice of our own mixer, so speech
// is heard at the game's volume and its end wakes the event pump like any sound's end. Texts
// spoken while one is heard follow it in the same mixer voice. What renders them is the
// subclass's: espeak-ng in the process on the desktop, its worker in the browser.
class RenderedSpeech : public Speech {
public:
    explicit RenderedSpeech(AudioOutput& audio);
    ~RenderedSpeech() override;

    bool speak(const std::string& text, bool interrupt) override;
    bool speaking() const override;
    void silence() override;
    void setVolume(int32_t volume) override;
    void setRate(int32_t percent) override;
    // It is the embedded voice and cannot become another.
    bool useDesktopVoice(bool desktop) override { return !desktop; }

protected:
    // False when the engine cannot speak at all (no voice data, for instance).
    virtual bool available() = 0;
    // `text` (never blank) at `wordsPerMinute` as mono samples at the mixer's rate; false on failure.
    virtual bool render(const std::string& text, int wordsPerMinute, std::vector<int16_t>& samples) = 0;

private:
    // Plays `samples` after whatever of the current speech is still unheard.
    void playAfterCurrent(std::vector<int16_t> samples);

    AudioOutput& audio_;
    int wordsPerMinute_;
    int32_t volume_ = 0;
    std::shared_ptr<const PcmSound> current_;
    std::unique_ptr<Voice> voice_;
};

}  // namespace tinselor
