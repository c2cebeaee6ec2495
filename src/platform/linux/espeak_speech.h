#pragma once
#include <future>
#include <memory>
#include <string>

#include "platform/audio_output.h"
#include "platform/speech.h"

namespace tinselor {

// espeak-ng, embedded: each text is rendered in memory and played as one voice of our own mixer,
// so speech is heard at the game's volume and its end wakes the event pump like any sound's end.
// Rendering runs on the calling thread and takes a few milliseconds for a sentence.
class EspeakSpeech : public Speech {
public:
    explicit EspeakSpeech(AudioOutput& audio);
    ~EspeakSpeech() override;

    bool speak(const std::string& text, bool interrupt) override;
    bool speaking() const override;
    void silence() override;
    void setVolume(int32_t volume) override;
    void setRate(int32_t percent) override;
    // It is the embedded voice and cannot become another.
    bool useDesktopVoice(bool desktop) override { return !desktop; }

private:
    // Plays `samples` after whatever of the current speech is still unheard.
    void playAfterCurrent(std::vector<int16_t> samples);

    AudioOutput& audio_;
    // The engine's sample rate once it has started, 0 when it cannot (no voice data, for instance).
    std::shared_future<int> engine_;
    int wordsPerMinute_;
    int32_t volume_ = 0;
    std::shared_ptr<const PcmSound> current_;
    std::unique_ptr<Voice> voice_;
};

}  // namespace tinselor
