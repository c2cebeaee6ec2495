#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/http_client.h"

namespace tinselor {

// Every answer is treated as hostile: a body larger than the cap, an answer slower than the
// time-out, an error status or a redirect all give the empty text.
struct HttpLimits {
    int64_t timeoutMs = 60'000;
    size_t maxBodyBytes = 64 * 1024;
    // Certificate authorities to trust for https, as a PEM file; empty for the system's own.
    std::string caFile;
};

// HTTP and HTTPS through libcurl, with no proxy and no redirects followed, so that nothing
// outside the URL itself decides where a request goes, and every https peer verified. Each call
// runs on a thread of its own and calls `wake` (from that thread) when it ends.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(std::function<void()> wake, HttpLimits limits = {});
    // Abandons the calls still under way and waits for their threads, which notice within a
    // second or so; after it, nothing calls `wake` any more.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::unique_ptr<HttpCall> start(const std::string& url) override;

    struct Transfer;

private:
    struct Worker {
        std::shared_ptr<Transfer> transfer;
        std::thread thread;
    };
    // Joins the threads of calls that have ended, abandoned ones included.
    void joinFinished();

    std::function<void()> wake_;
    HttpLimits limits_;
    std::vector<Worker> workers_;
};

}  // namespace tinselor
