/*
 * Texts wait in a queue, and only the one at its front has an end time. settle() drops every text
 * whose time has passed, starting the next at the previous end rather than now.
 */
#include "platform/sim/scripted_speech.h"

namespace tinselor::sim {

bool ScriptedSpeech::speak(const std::string& text, bool interrupt) {
    if (broken_) return false;
    settle();
    if (interrupt) queue_.clear();
    spoken_.push_back(text);
    if (queue_.empty()) currentEndMs_ = clock_.nowMs() + durationMs(text);
    queue_.push_back(text);
    return true;
}

bool ScriptedSpeech::speaking() const {
    settle();
    return !queue_.empty();
}

void ScriptedSpeech::silence() { queue_.clear(); }

bool ScriptedSpeech::useDesktopVoice(bool desktop) {
    if (desktop && !desktopReachable_) return false;
    desktop_ = desktop;
    return true;
}

std::optional<int64_t> ScriptedSpeech::nextEndMs() const {
    settle();
    if (queue_.empty() || endless_) return std::nullopt;
    return currentEndMs_;
}

void ScriptedSpeech::settle() const {
    if (endless_) return;
    while (!queue_.empty() && clock_.nowMs() >= currentEndMs_) {
        queue_.pop_front();
        // Chaining from the old end keeps back-to-back texts exact: "hi" (180 ms) queued behind
        // "a" (140 ms) spoken at 0 ends at 320.
        if (!queue_.empty()) currentEndMs_ += durationMs(queue_.front());
    }
}

}  // namespace tinselor::sim
