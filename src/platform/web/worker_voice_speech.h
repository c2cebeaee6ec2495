#pragma once
#include <chrono>

#include "platform/rendered_speech.h"

namespace tinselor::web {

// The game's embedded voice in the browser: espeak-ng in the page's voice worker (voice/), which
// the page starts on the first text, renders each text; the browser resamples it to the mixer's
// rate and it plays through our own mixer, as the desktop's embedded voice does. The game's
// thread waits for each text as the desktop's waits for espeak-ng to render it. A worker that
// cannot be had, or keeps the game waiting too long, is given up: speak() then fails at once.
class WorkerVoiceSpeech : public RenderedSpeech {
public:
    explicit WorkerVoiceSpeech(AudioOutput& audio) : RenderedSpeech(audio) {}

protected:
    bool available() override { return !givenUp_; }
    bool render(const std::string& text, int wordsPerMinute, std::vector<int16_t>& samples) override;

private:
    bool givenUp_ = false;
    bool started_ = false;
};

}  // namespace tinselor::web
