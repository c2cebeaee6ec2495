#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/http_client.h"

namespace tinselor {

// Every answer is treated as hostile: a body larger than the cap, an answer slower than the
// time-out, an error status or a redirect all give the empty text.
struct HttpLimits {
    int64_t timeoutMs = 60'000;
    size_t maxBodyBytes = 64 * 1024;
};

// Plain HTTP through libcurl, with no proxy and no redirects followed, so that nothing outside
// the URL itself decides where a request goes.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::string get(const std::string& url) override;

private:
    HttpLimits limits_;
};

}  // namespace tinselor
