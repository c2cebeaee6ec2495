#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/http_client.h"
#include "platform/linux/http_transfer.h"

namespace tinselor {

// HTTP and HTTPS through libcurl, in the module tinselor-http.so (http_transfer.h says why). Each
// call runs on a thread of its own, which loads the module if no call has yet, and calls `wake`
// (from that thread) when it ends.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(std::function<void()> wake, HttpLimits limits = {});
    // Abandons the calls still under way and waits for their threads, which notice within a
    // second or so; after it, nothing calls `wake` any more.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::unique_ptr<HttpCall> start(const std::string& url) override;

private:
    struct Worker {
        std::shared_ptr<HttpTransfer> transfer;
        std::thread thread;
    };
    // Joins the threads of calls that have ended, abandoned ones included.
    void joinFinished();

    std::function<void()> wake_;
    HttpLimits limits_;
    std::vector<Worker> workers_;
};

}  // namespace tinselor
