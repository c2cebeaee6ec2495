#include "platform/web/web_speech.h"

namespace tinselor::web {

WebSpeech::WebSpeech(const Clock& clock, EventPump& pump, AudioOutput& audio, bool desktop)
    : screenReader_(clock, pump), embedded_(audio), desktop_(desktop) {}

bool WebSpeech::speak(const std::string& text, bool interrupt) {
    // Cut off even when the embedded voice does not take this text.
    if (interrupt) embedded_.silence();
    heardEmbedded_ = !desktop_ && embedded_.speak(text, interrupt);
    // The screen reader's voice is the live region read aloud: the browser's voice beside it would
    // talk over it. The browser's voice stands in only for a game's voice that cannot be had.
    screenReader_.useDesktopVoice(!desktop_ && !heardEmbedded_);
    screenReader_.speak(text, interrupt);
    return true;
}

bool WebSpeech::speaking() const { return heardEmbedded_ ? embedded_.speaking() : screenReader_.speaking(); }

void WebSpeech::silence() {
    screenReader_.silence();
    embedded_.silence();
    heardEmbedded_ = false;
}

void WebSpeech::setVolume(int32_t volume) {
    screenReader_.setVolume(volume);
    embedded_.setVolume(volume);
}

void WebSpeech::setRate(int32_t percent) {
    screenReader_.setRate(percent);
    embedded_.setRate(percent);
}

bool WebSpeech::useDesktopVoice(bool desktop) {
    if (desktop != desktop_) silence();
    desktop_ = desktop;
    return true;
}

}  // namespace tinselor::web
