#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "platform/sim/virtual_clock.h"

namespace tinselor::sim {

// The web service as a script: each URL has the answer a test gave it, any other URL fails with
// the empty text, as an unreachable service would.
class ScriptedHttp : public HttpClient {
public:
    struct Request {
        std::string url;
        int64_t atMs;
    };

    explicit ScriptedHttp(VirtualClock& clock) : clock_(clock) {}

    void answer(const std::string& url, std::string body) { answers_[url] = std::move(body); }
    // Every request then takes this long on the virtual clock, as a slow service would.
    void delayEachBy(int64_t ms) { delayMs_ = ms; }

    std::string get(const std::string& url) override;

    const std::vector<Request>& requests() const { return requests_; }

private:
    VirtualClock& clock_;
    std::map<std::string, std::string> answers_;
    std::vector<Request> requests_;
    int64_t delayMs_ = 0;
};

}  // namespace tinselor::sim
