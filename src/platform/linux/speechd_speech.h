#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/speech.h"

namespace tinselor {

// The player's own speech-dispatcher voice, the one their screen reader speaks with. Its ends and
// cancellations arrive on libspeechd's thread, which wakes the event pump.
class SpeechdSpeech : public Speech {
public:
    // Null when speech-dispatcher cannot be reached (nor started).
    static std::unique_ptr<SpeechdSpeech> create(std::function<void()> wake);
    ~SpeechdSpeech() override;
    SpeechdSpeech(const SpeechdSpeech&) = delete;
    SpeechdSpeech& operator=(const SpeechdSpeech&) = delete;

    bool speak(const std::string& text, bool interrupt) override;
    bool speaking() const override;
    void silence() override;
    void setVolume(int32_t volume) override;
    void setRate(int32_t percent) override;
    // It is the desktop's voice and cannot become another.
    bool useDesktopVoice(bool desktop) override { return desktop; }

    // Called from libspeechd's thread when a message ended or was cancelled.
    void onMessageDone(int64_t messageId);

private:
    // libspeechd's connection type cannot be named without its header.
    struct Connection;

    SpeechdSpeech(std::unique_ptr<Connection> connection, std::function<void()> wake);

    std::unique_ptr<Connection> connection_;
    std::function<void()> wake_;
    // Message numbers only grow and messages are spoken in order, so speech is over once the
    // last one said is done.
    std::atomic<int64_t> lastSaid_{0};
    std::atomic<int64_t> lastDone_{0};
};

}  // namespace tinselor
