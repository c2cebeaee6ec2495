/*
 * Runs each web request on its own thread, which calls the module's entry with an HttpTransfer it
 * shares with the returned CurlCall, then sets finished and calls wake. The transfer outlives
 * whichever side lets go first.
 */
#include "platform/linux/curl_http_client.h"

#include "platform/linux/http_module.h"

namespace tinselor {
namespace {

class CurlCall : public HttpCall {
public:
    explicit CurlCall(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}
    // Dropping the call sets abandoned, which the module checks to stop the transfer; the thread
    // still ends and is joined later.
    ~CurlCall() override { transfer_->abandoned = true; }

    bool finished() const override { return transfer_->finished; }
    std::string body() const override { return finished() ? transfer_->body : std::string(); }
    bool reachedService() const override { return finished() && transfer_->reachedService; }

private:
    std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace

CurlHttpClient::CurlHttpClient(std::function<void()> wake, HttpLimits limits)
    : wake_(std::move(wake)), limits_(std::move(limits)) {}

CurlHttpClient::~CurlHttpClient() {
    for (Worker& worker : workers_) {
        worker.transfer->abandoned = true;
        worker.thread.join();
    }
}

std::unique_ptr<HttpCall> CurlHttpClient::start(const std::string& url) {
    // Threads of ended calls are reaped here, at the next request, or in the destructor.
    joinFinished();
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = url;
    std::thread thread([transfer, limits = limits_, wake = wake_] {
        // With no module the transfer still finishes, with an empty body.
        if (PerformHttpTransfer perform = httpModule()) perform(*transfer, limits);
        transfer->finished = true;
        wake();
    });
    workers_.push_back({transfer, std::move(thread)});
    return std::make_unique<CurlCall>(std::move(transfer));
}

void CurlHttpClient::joinFinished() {
    for (auto worker = workers_.begin(); worker != workers_.end();) {
        if (worker->transfer->finished) {
            worker->thread.join();
            worker = workers_.erase(worker);
        } else {
            ++worker;
        }
    }
}

}  // namespace tinselor
