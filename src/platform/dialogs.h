#pragma once
#include <functional>
#include <string>

namespace tinselor {

// Modal dialogs. The player cannot see them, so they speak, and they run a nested loop on the
// event pump until answered.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A critical error: spoken, written to standard error, closed with Enter.
    virtual void messageBox(const std::string& title, const std::string& text) = 0;
    // A line of text typed by the player; empty when cancelled with Esc. The prompt is spoken
    // unless the player has just heard it as a recording of the game's own.
    virtual std::string inputBox(const std::string& prompt, const std::string& title, bool promptHeard = false) = 0;
    // Played each time Backspace erases a character of an input box, so that erasing does not
    // sound like typing.
    virtual void setEraseCue(std::function<void()> cue) = 0;
};

}  // namespace tinselor
