/*
 * Each call started is recorded as a Request and handed back as a Call that reads its own entry by
 * index. The virtual clock alone decides when a call is finished, and nothing is delivered before
 * then. The body is settled at start, so a later answer() does not change a call in flight. A Call
 * must not outlive the ScriptedHttp that made it.
 */
#include "platform/sim/scripted_http.h"

namespace tinselor::sim {

class ScriptedHttp::Call : public HttpCall {
public:
    Call(ScriptedHttp& http, size_t index, std::string body) : http_(http), index_(index), body_(std::move(body)) {}
    // A call dropped before its end is marked abandoned, so nextEndMs stops waking the pump for
    // it.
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
    const bool silent = silent_ || (found != answers_.end() && found->second.kind == Answer::Kind::Silent);
    // A silent answer counts as never reached; a URL with no answer ends at once, also unreached.
    const bool answered = !silent && found != answers_.end();
    int64_t endMs = now;
    std::string body;
    if (silent || (answered && found->second.kind == Answer::Kind::Trickles)) {
        endMs = now + TimeoutMs;
    } else if (answered) {
        endMs = now + delayMs_;
        const Answer& answer = found->second;
        // Only a 2xx status with a body within the cap delivers it: a 404 or 301 ends after the
        // delay with empty text, yet reachedService is true.
        if (answer.status >= 200 && answer.status <= 299 && answer.body.size() <= MaxBodyBytes) body = answer.body;
    }
    requests_.push_back({url, now, endMs, answered});
    return std::make_unique<Call>(*this, requests_.size() - 1, std::move(body));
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
