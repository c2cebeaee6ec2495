#include "platform/sim/scripted_dialogs.h"

#include "platform/sim/sim_failure.h"

namespace tinselor::sim {

std::string ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title, bool promptHeard) {
    prompts_.emplace_back(prompt, promptHeard);
    if (answers_.empty()) throw SimFailure("the dialog \"" + title + "\" asked for text and the test has no answer left");
    std::string text = std::move(answers_.front());
    answers_.pop_front();
    return text;
}

}  // namespace tinselor::sim
