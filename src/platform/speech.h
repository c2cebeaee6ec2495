#pragma once
#include <string>

namespace tinselor {

// A text-to-speech voice. Speaking never blocks: the caller waits on the event pump while
// speaking() is true, and the end of a speech wakes the pump. A voice may lose a text and never
// report its end, so waits go through waitForSpeech (speech_wait.h), which bounds them.
class Speech {
public:
    virtual ~Speech() = default;
    // Queues the text after what is being spoken, or, with `interrupt`, cuts that off first.
    // False when the engine cannot speak at all.
    virtual bool speak(const std::string& text, bool interrupt) = 0;
    virtual bool speaking() const = 0;
    virtual void silence() = 0;
};

}  // namespace tinselor
