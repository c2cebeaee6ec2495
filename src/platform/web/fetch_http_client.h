#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/http_client.h"

namespace tinselor::web {

// GETs with the page's fetch: same origin, no redirects, given up after a minute. Each is started
// on the page's thread without waiting; its answer comes back there through
// tinselor_web_http_done(), which wakes the game.
class FetchHttpClient : public HttpClient {
public:
    explicit FetchHttpClient(std::function<void()> wake) : wake_(std::move(wake)) {}
    std::unique_ptr<HttpCall> start(const std::string& url) override;

private:
    std::function<void()> wake_;
};

}  // namespace tinselor::web
