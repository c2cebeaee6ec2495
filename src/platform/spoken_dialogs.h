#pragma once
#include <string>

#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/speech.h"

namespace tinselor {

// Dialogs for a player who cannot see them: everything they show is spoken, and they take the
// keyboard from the game until answered. Closing the window answers them too, and the game is
// then told of the close as if no dialog had been open.
class SpokenDialogs : public Dialogs {
public:
    SpokenDialogs(EventPump& pump, Speech& speech) : pump_(pump), speech_(speech) {}

    // Also written to standard error; closed with Enter.
    void messageBox(const std::string& title, const std::string& text) override;
    // Every character typed is spoken back, Backspace speaks what it removes, Enter accepts and
    // Esc cancels; F1 says the prompt again with these keys.
    std::string inputBox(const std::string& prompt, const std::string& title, bool promptHeard = false) override;
    void setEraseCue(std::function<void()> cue) override { eraseCue_ = std::move(cue); }

private:
    std::function<void()> eraseCue_;
    EventPump& pump_;
    Speech& speech_;
};

}  // namespace tinselor
