#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/linux/curl_http_client.h"
#include "support/wake_counter.h"

namespace tinselor::testing {

// The game's view of the real client: start a call, then wait for the wake its end sends.
class WaitingClient {
public:
    explicit WaitingClient(HttpLimits limits = {}) : client_(wakes_.callback(), std::move(limits)) {}

    struct Outcome {
        std::string body;
        bool reachedService;
    };
    Outcome call(const std::string& url) {
        const auto call = client_.start(url);
        EXPECT_TRUE(wakes_.waitFor(++calls_)) << "the end of the call woke nobody";
        EXPECT_TRUE(call->finished());
        return {call->body(), call->reachedService()};
    }
    std::string get(const std::string& url) { return call(url).body; }

private:
    WakeCounter wakes_;  // outlives the client, whose threads call it
    CurlHttpClient client_;
    int calls_ = 0;
};

}  // namespace tinselor::testing
