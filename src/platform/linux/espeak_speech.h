#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/speech.h"

namespace tinselor {

// espeak-ng, embedded: each text is rendered in memory and played as one voice of our own mixer,
// so speech is heard at the game's volume and its end wakes the event pump like any sound's end.
// Rendering runs on the calling thread and takes a few milliseconds for a sentence.
class EspeakSpeech : public Speech {
public:
    // Once a voice of it has been made, starts the one engine on a thread of its own, if it has not
    // started, so that the first text need not wait for it; the first speak() starts it otherwise.
    // Starting it reads every voice file, on a core the game's first sound may need: the desktop
    // starts it once that sound plays. Any thread.
    static void startEngineIfUsed();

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
    int wordsPerMinute_;
    int32_t volume_ = 0;
    std::shared_ptr<const PcmSound> current_;
    std::unique_ptr<Voice> voice_;
};

}  // namespace tinselor
