#include "platform/sim/scripted_http.h"

namespace tinselor::sim {

std::string ScriptedHttp::get(const std::string& url) {
    requests_.push_back({url, clock_.nowMs()});
    clock_.advanceTo(clock_.nowMs() + delayMs_);
    auto found = answers_.find(url);
    return found == answers_.end() ? std::string() : found->second;
}

}  // namespace tinselor::sim
