#pragma once
#include <cstdint>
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
    // The caller gave up waiting for the end of what it said (see waitForSpeech): silences it. A
    // voice that can be replaced takes this as a sign that it stopped answering.
    virtual void giveUp() { silence(); }
    // True once the voice has stopped answering for good (a desktop daemon that hangs or died):
    // it no longer speaks, and what it was given last may never have been heard.
    virtual bool lost() const { return false; }

    // The player's choices in the options list, for what is said from then on.
    // Volume: hundredths of a dB of attenuation, -10000 (silence) .. 0 (the voice's own level).
    virtual void setVolume(int32_t volume) = 0;
    // Rate: percent faster (or, below 0, slower) than the voice's normal pace, -50 .. 100.
    virtual void setRate(int32_t percent) = 0;
    // Asks for the desktop's speech-dispatcher voice (true) or the embedded one (false). True
    // when the voice asked for is the one now speaking; otherwise the voice stays as it was.
    virtual bool useDesktopVoice(bool desktop) = 0;
};

}  // namespace tinselor
