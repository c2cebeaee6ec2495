#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "platform/sim/virtual_clock.h"

namespace tinselor::sim {

// The web service as a script, on the virtual clock: each URL has the answer a test gave it; any
// other URL fails at once with the empty text, as a service that refuses the connection would.
// A silent service takes every call and says nothing, until the client's own time-out.
class ScriptedHttp : public HttpClient {
public:
    static constexpr int64_t TimeoutMs = 60'000;  // as the real client's

    struct Request {
        std::string url;
        int64_t atMs;
        int64_t endMs;
        bool answered;
        bool abandoned = false;
    };

    explicit ScriptedHttp(VirtualClock& clock) : clock_(clock) {}

    void answer(const std::string& url, std::string body) { answers_[url] = std::move(body); }
    // Every answered request then takes this long, as a slow service would.
    void delayEachBy(int64_t ms) { delayMs_ = ms; }
    // From now on every request is taken in and never answered.
    void fallSilent() { silent_ = true; }

    std::unique_ptr<HttpCall> start(const std::string& url) override;

    // When the next call under way ends, for the event pump.
    std::optional<int64_t> nextEndMs() const;
    const std::vector<Request>& requests() const { return requests_; }

private:
    class Call;

    VirtualClock& clock_;
    std::map<std::string, std::string> answers_;
    std::vector<Request> requests_;
    int64_t delayMs_ = 0;
    bool silent_ = false;
};

}  // namespace tinselor::sim
