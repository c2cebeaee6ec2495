#include "platform/linux/curl_http_client.h"

#include <curl/curl.h>

#include <atomic>

namespace tinselor {

// Shared by the call the game holds and the thread that runs it. The thread writes the results
// before it sets `finished`; the game reads them only after it has seen `finished`.
struct CurlHttpClient::Transfer {
    std::string url;
    std::atomic<bool> abandoned{false};
    std::atomic<bool> finished{false};
    std::string body;
    bool reachedService = false;
};

namespace {

struct Download {
    std::string body;
    size_t maxBytes;
};

size_t appendCapped(char* data, size_t size, size_t count, void* target) {
    auto& download = *static_cast<Download*>(target);
    const size_t bytes = size * count;
    // Returning less than was given makes libcurl abort the transfer.
    if (download.body.size() + bytes > download.maxBytes) return 0;
    download.body.append(data, bytes);
    return bytes;
}

// libcurl asks this about once a second even while nothing arrives; non-zero aborts the transfer.
int abortWhenAbandoned(void* transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlHttpClient::Transfer*>(transfer)->abandoned ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

void perform(CurlHttpClient::Transfer& transfer, const HttpLimits& limits) {
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) return;
    CURL* curl = handle.get();
    Download download{{}, limits.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, limits.caFile.c_str());
    // An empty proxy name turns off the proxies the environment may name.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutMs));
    // Time-outs by signal would disturb the game's own threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendCapped);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenAbandoned);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Any status line at all, even an error, shows the service is there to answer.
    transfer.reachedService = status != 0;
    if (result == CURLE_OK && status >= 200 && status <= 299) transfer.body = std::move(download.body);
}

class CurlCall : public HttpCall {
public:
    explicit CurlCall(std::shared_ptr<CurlHttpClient::Transfer> transfer) : transfer_(std::move(transfer)) {}
    ~CurlCall() override { transfer_->abandoned = true; }

    bool finished() const override { return transfer_->finished; }
    std::string body() const override { return finished() ? transfer_->body : std::string(); }
    bool reachedService() const override { return finished() && transfer_->reachedService; }

private:
    std::shared_ptr<CurlHttpClient::Transfer> transfer_;
};

}  // namespace

CurlHttpClient::CurlHttpClient(std::function<void()> wake, HttpLimits limits)
    : wake_(std::move(wake)), limits_(std::move(limits)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlHttpClient::~CurlHttpClient() {
    for (Worker& worker : workers_) {
        worker.transfer->abandoned = true;
        worker.thread.join();
    }
    curl_global_cleanup();
}

std::unique_ptr<HttpCall> CurlHttpClient::start(const std::string& url) {
    joinFinished();
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    std::thread thread([transfer, limits = limits_, wake = wake_] {
        perform(*transfer, limits);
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
