#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs.h"

namespace tinselor::sim {

// Dialogs answered by the test: each input box takes the next scripted answer.
class ScriptedDialogs : public Dialogs {
public:
    void messageBox(const std::string& title, const std::string& text) override { messages_.emplace_back(title, text); }
    std::string inputBox(const std::string& prompt, const std::string& title, bool promptHeard = false) override;
    void setEraseCue(std::function<void()> cue) override { eraseCue_ = std::move(cue); }

    // The text typed; each "\b" in it is Backspace, which erases the character before it.
    void answer(std::string text) { answers_.push_back(std::move(text)); }
    const std::vector<std::pair<std::string, std::string>>& messages() const { return messages_; }
    // The prompts of the input boxes shown, in order, and whether each was left unspoken because
    // the player had just heard it.
    const std::vector<std::pair<std::string, bool>>& prompts() const { return prompts_; }

private:
    std::deque<std::string> answers_;
    std::function<void()> eraseCue_;
    std::vector<std::pair<std::string, bool>> prompts_;
    std::vector<std::pair<std::string, std::string>> messages_;
};

}  // namespace tinselor::sim
