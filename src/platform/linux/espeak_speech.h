#pragma once
#include "platform/rendered_speech.h"

namespace tinselor {

// espeak-ng, embedded: each text is rendered in memory on the calling thread, a few milliseconds
// for a sentence, and played through our own mixer.
class EspeakSpeech : public RenderedSpeech {
public:
    // Once a voice of it has been made, starts the one engine on a thread of its own, if it has not
    // started, so that the first text need not wait for it; the first speak() starts it otherwise.
    // Starting it reads every voice file, on a core the game's first sound may need: the desktop
    // starts it once that sound plays. Any thread.
    static void startEngineIfUsed();

    explicit EspeakSpeech(AudioOutput& audio);

protected:
    bool available() override;
    bool render(const std::string& text, int wordsPerMinute, std::vector<int16_t>& samples) override;
};

}  // namespace tinselor
