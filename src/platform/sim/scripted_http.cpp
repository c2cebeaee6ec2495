#include "platform/sim/scripted_http.h"

namespace tinselor::sim {

class ScriptedHttp::Call : public HttpCall {
public:
    Call(ScriptedHttp& http, size_t index, std::string body) : http_(http), index_(index), body_(std::move(body)) {}
    ~Call() override {
        if (!finished()) http_.requests_[index_].abandoned = true;
    }

    bool finished() const override { return http_.clock_.nowMs() >= request().endMs; }
    std::string body() const override { return finished() ? body_ : std::string(); }
    bool reachedService() const override { return finished() && request().answered; }

private:
    const Request& request() const { return http_.requests_[index_]; }

    ScriptedHttp& http_;
    size_t index_;
    std::string body_;
};

std::unique_ptr<HttpCall> ScriptedHttp::start(const std::string& url) {
    const int64_t now = clock_.nowMs();
    auto found = answers_.find(url);
    const bool answered = !silent_ && found != answers_.end();
    const int64_t endMs = silent_ ? now + TimeoutMs : answered ? now + delayMs_ : now;
    requests_.push_back({url, now, endMs, answered});
    return std::make_unique<Call>(*this, requests_.size() - 1, answered ? found->second : std::string());
}

std::optional<int64_t> ScriptedHttp::nextEndMs() const {
    std::optional<int64_t> next;
    for (const Request& request : requests_) {
        // Only ends still to come: an end already past must not keep waking the pump.
        if (request.abandoned || request.endMs <= clock_.nowMs()) continue;
        if (!next || request.endMs < *next) next = request.endMs;
    }
    return next;
}

}  // namespace tinselor::sim
