#pragma once
#include <future>

#include "platform/rendered_speech.h"

namespace tinselor {

// espeak-ng, embedded: each text is rendered in memory on the calling thread, a few milliseconds
// for a sentence, and played through our own mixer.
class EspeakSpeech : public RenderedSpeech {
public:
    explicit EspeakSpeech(AudioOutput& audio);

protected:
    bool available() override;
    bool render(const std::string& text, int wordsPerMinute, std::vector<int16_t>& samples) override;

private:
    // The engine's sample rate once it has started, 0 when it cannot (no voice data, for instance).
    std::shared_future<int> engine_;
};

}  // namespace tinselor
