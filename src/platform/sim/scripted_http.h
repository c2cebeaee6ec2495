#pragma once
#include <cstddef>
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
// What reaches the caller is what the real client (CurlHttpClient) makes of the same answer: an
// error status or a redirect (never followed), a body over the cap, or an answer still coming at
// the time-out give the empty text, though the service was reached. A silent service takes every
// call and says nothing, until the client's own time-out.
class ScriptedHttp : public HttpClient {
public:
    static constexpr int64_t TimeoutMs = 60'000;          // as the real client's
    static constexpr size_t MaxBodyBytes = 64 * 1024;     // as the real client's

    struct Request {
        std::string url;
        int64_t atMs;
        int64_t endMs;
        bool answered;
        bool abandoned = false;
    };

    explicit ScriptedHttp(VirtualClock& clock) : clock_(clock) {}

    // Answers with this status (200 unless given) and body.
    void answer(const std::string& url, std::string body, int status = 200) {
        answers_[url] = {Answer::Kind::Whole, std::move(body), status};
    }
    // Starts an answer and sends it a byte at a time, slower than the time-out allows.
    void trickle(const std::string& url) { answers_[url] = {Answer::Kind::Trickles, {}, 200}; }
    // Takes the call in and says nothing.
    void neverAnswer(const std::string& url) { answers_[url] = {Answer::Kind::Silent, {}, 0}; }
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
    struct Answer {
        enum class Kind { Whole, Trickles, Silent } kind;
        std::string body;
        int status;
    };

    VirtualClock& clock_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
    int64_t delayMs_ = 0;
    bool silent_ = false;
};

}  // namespace tinselor::sim
