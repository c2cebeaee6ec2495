/*
 * Input boxes are answered from the scripted queue, each answer typed out with its Backspaces
 * applied, and every prompt is recorded.
 */
#include "platform/sim/scripted_dialogs.h"

#include "platform/sim/sim_failure.h"

namespace tinselor::sim {

std::string ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title, bool promptHeard) {
    prompts_.emplace_back(prompt, promptHeard);
    if (answers_.empty())
        throw SimFailure("the dialog \"" + title + "\" asked for text and the test has no answer left");
    std::string typed;
    for (const char c : answers_.front()) {
        if (c != '\b') {
            typed += c;
        } else if (!typed.empty()) {
            typed.pop_back();
            if (eraseCue_) eraseCue_();
        }
    }
    answers_.pop_front();
    return typed;
}

}  // namespace tinselor::sim
