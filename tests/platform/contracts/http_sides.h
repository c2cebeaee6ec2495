#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/curl_http_client.h"
#include "platform/sim/scripted_http.h"
#include "platform/sim/sim_event_pump.h"
#include "platform/sim/virtual_clock.h"
#include "support/loopback_http_server.h"
#include "support/wake_counter.h"

namespace tinselor::testing {

// What the service does with a request, said once for every side.
enum class Service {
    Answers,          // 200 with the body, at once
    AnswersSlowly,    // the same, after a quarter of the time-out
    AnswersWith404,   // an error status, the body beside it
    AnswersWith500,
    Redirects,        // 302 to a URL that would answer "1"
    Refuses,          // nothing listens
    Silent,           // takes the request and says nothing
    Trickles,         // starts an answer and sends it a byte at a time, never finishing
};

struct HttpOutcome {
    std::string body;
    bool reachedService;
    int64_t tookMs;
};

// The real client over loopback servers that behave as told. Its time-out is short, so that a
// wait for one is over quickly.
class CurlHttpSide {
public:
    static constexpr const char* kName = "Curl";
    static constexpr int64_t kTimeoutMs = 1000;
    // A thread's start and a transfer's end, on a shared machine.
    static constexpr int64_t kSlackMs = 2000;

    std::string urlFor(Service service, const std::string& body) {
        using namespace std::chrono_literals;
        switch (service) {
            case Service::Answers:
                return serve(sends(withBody("200 OK", body)));
            case Service::AnswersSlowly:
                return serve([body](int client, const std::atomic<bool>&) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(kTimeoutMs / 4));
                    sendAll(client, withBody("200 OK", body));
                });
            case Service::AnswersWith404:
                return serve(sends(withBody("404 Not Found", body)));
            case Service::AnswersWith500:
                return serve(sends(withBody("500 Internal Server Error", body)));
            case Service::Redirects:
                redirectTarget_ = std::make_unique<LoopbackServer>(sends(withBody("200 OK", "1")));
                return serve(sends("HTTP/1.1 302 Found\r\nLocation: " + redirectTarget_->url("/") +
                                   "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
            case Service::Refuses:
                return refusingUrl();
            case Service::Silent:
                return serve([](int client, const std::atomic<bool>& stopping) { clientHangsUp(client, stopping, 60'000); });
            case Service::Trickles:
                return serve([](int client, const std::atomic<bool>& stopping) {
                    sendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
                    for (auto until = std::chrono::steady_clock::now() + 10s;
                         !stopping && std::chrono::steady_clock::now() < until && sendAll(client, "1");)
                        std::this_thread::sleep_for(20ms);
                });
        }
        return {};
    }

    HttpOutcome call(const std::string& url) {
        const auto start = std::chrono::steady_clock::now();
        const auto call = client_.start(url);
        const bool ended = wakes_.waitFor(++ends_);
        HttpOutcome outcome{call->body(), call->reachedService(), elapsedMs(start)};
        if (!ended || !call->finished()) outcome.body = "(never finished)";
        return outcome;
    }

    // The player's Esc: the call is let go of while the service is silent. True when the
    // transfer then ends soon (its end wakes the pump) and the service sees the connection go.
    bool abandonsACallUnderWay() {
        auto hungUp = std::make_shared<std::atomic<bool>>(false);
        const std::string url = serve([hungUp](int client, const std::atomic<bool>& stopping) {
            *hungUp = clientHangsUp(client, stopping, 10'000);
        });
        auto call = client_.start(url);
        for (int tries = 0; tries < 500 && servers_.back()->requestLines().empty(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (call->finished()) return false;
        call.reset();
        const bool ended = wakes_.waitFor(++ends_);
        for (int tries = 0; tries < 200 && !*hungUp; ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ended && *hungUp;
    }

    bool followedARedirect() const { return redirectTarget_ && !redirectTarget_->requestLines().empty(); }

private:
    static int64_t elapsedMs(std::chrono::steady_clock::time_point since) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
    }
    std::string serve(LoopbackServer::Answer answer) {
        servers_.push_back(std::make_unique<LoopbackServer>(std::move(answer)));
        return servers_.back()->url("/hiscore/hiscore.php");
    }

    WakeCounter wakes_;  // outlives the client, whose threads call it
    CurlHttpClient client_{wakes_.callback(), [] {
                               HttpLimits limits;
                               limits.timeoutMs = kTimeoutMs;
                               return limits;
                           }()};
    std::unique_ptr<LoopbackServer> redirectTarget_;
    std::vector<std::unique_ptr<LoopbackServer>> servers_;
    int ends_ = 0;
};

// The simulated platform's service, on the virtual clock, with the real client's time-out.
class ScriptedHttpSide {
public:
    static constexpr const char* kName = "Scripted";
    static constexpr int64_t kTimeoutMs = sim::ScriptedHttp::TimeoutMs;
    static constexpr int64_t kSlackMs = 0;

    ScriptedHttpSide() { pump_.addWakeSource([this] { return http_.nextEndMs(); }); }

    std::string urlFor(Service service, const std::string& body) {
        const std::string url = "http://scores.test/" + std::to_string(++urls_);
        switch (service) {
            case Service::Answers:
                http_.answer(url, body);
                break;
            case Service::AnswersSlowly:
                http_.delayEachBy(kTimeoutMs / 4);
                http_.answer(url, body);
                break;
            case Service::AnswersWith404:
                http_.answer(url, body, 404);
                break;
            case Service::AnswersWith500:
                http_.answer(url, body, 500);
                break;
            case Service::Redirects:
                http_.answer(kRedirectTarget, "1");
                http_.answer(url, body, 302);
                break;
            case Service::Refuses:
                break;
            case Service::Silent:
                http_.neverAnswer(url);
                break;
            case Service::Trickles:
                http_.trickle(url);
                break;
        }
        return url;
    }

    HttpOutcome call(const std::string& url) {
        const int64_t start = clock_.nowMs();
        const auto call = http_.start(url);
        while (!call->finished()) pump_.wait();
        return {call->body(), call->reachedService(), clock_.nowMs() - start};
    }

    bool abandonsACallUnderWay() {
        const std::string url = urlFor(Service::Silent, "");
        auto call = http_.start(url);
        clock_.advanceTo(clock_.nowMs() + 100);
        if (call->finished()) return false;
        call.reset();
        // Nothing of it wakes the pump any more.
        return http_.requests().back().abandoned && !http_.nextEndMs();
    }

    bool followedARedirect() const {
        for (const auto& request : http_.requests())
            if (request.url == kRedirectTarget) return true;
        return false;
    }

private:
    static constexpr const char* kRedirectTarget = "http://elsewhere.test/";

    sim::VirtualClock clock_;
    sim::SimEventPump pump_{clock_, 10 * 60 * 1000};
    sim::ScriptedHttp http_{clock_};
    int urls_ = 0;
};

}  // namespace tinselor::testing
