#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/linux/deadline_worker.h"
#include "platform/speech.h"

namespace tinselor {

// The player's own speech-dispatcher voice, the one their screen reader speaks with.
// libspeechd waits for every reply of the daemon with no time-out, so no call to it is made on
// the game thread: they run on a DeadlineWorker, each within a deadline, and the game only
// queues texts and reads what has been reported. A daemon that misses a deadline, hangs up or
// refuses a text is lost for good (lost() turns true and the pump is woken), and another voice
// takes over (FallbackSpeech). Ends and cancellations arrive on libspeechd's thread, which wakes
// the event pump.
class SpeechdSpeech : public Speech {
public:
    struct Deadlines {
        // A daemon started on demand loads its voices before it answers.
        std::chrono::milliseconds connect{4000};
        // Any other reply (a text taken, a cancel, a setting) comes in milliseconds.
        std::chrono::milliseconds command{1000};
        // How long create() waits to tell a daemon that cannot be reached at all (nothing listens
        // and none can be started) from one still starting; the game waits this long, once.
        std::chrono::milliseconds firstAnswer{300};
    };

    // Null when speech-dispatcher cannot be reached (nor started) within `firstAnswer`. A
    // connection still under way then is given to the voice, which is lost if it fails later.
    static std::unique_ptr<SpeechdSpeech> create(std::function<void()> wake, Deadlines deadlines);
    static std::unique_ptr<SpeechdSpeech> create(std::function<void()> wake) { return create(std::move(wake), {}); }
    // Never waits for the daemon: a call stuck in libspeechd is left behind.
    ~SpeechdSpeech() override;
    SpeechdSpeech(const SpeechdSpeech&) = delete;
    SpeechdSpeech& operator=(const SpeechdSpeech&) = delete;

    bool speak(const std::string& text, bool interrupt) override;
    bool speaking() const override;
    void silence() override;
    // A message whose end never came counts as a daemon that stopped answering.
    void giveUp() override;
    bool lost() const override;
    void setVolume(int32_t volume) override;
    void setRate(int32_t percent) override;
    // It is the desktop's voice and cannot become another.
    bool useDesktopVoice(bool desktop) override { return desktop; }

    // What the game and libspeechd's threads share; named here for the callbacks' registry.
    struct Link;

private:
    SpeechdSpeech(std::shared_ptr<Link> link, Deadlines deadlines);

    std::shared_ptr<Link> link_;
    Deadlines deadlines_;
    DeadlineWorker worker_;
};

}  // namespace tinselor
