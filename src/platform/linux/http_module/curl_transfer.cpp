// The module tinselor-http.so: web requests through libcurl, loaded by the first request (see
// http_transfer.h for why). HTTP and HTTPS only, with no proxy and no redirects followed, so that
// nothing outside the URL itself decides where a request goes, and every https peer verified.
#include <curl/curl.h>

#include <memory>

#include "platform/linux/http_transfer.h"

namespace tinselor {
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
    return static_cast<HttpTransfer*>(transfer)->abandoned ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// Once for the process, whichever request comes first; left to the process's end, as the module
// is never unloaded.
bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace
}  // namespace tinselor

extern "C" __attribute__((visibility("default"))) void tinselor_perform_http_transfer(
    tinselor::HttpTransfer& transfer, const tinselor::HttpLimits& limits) {
    using namespace tinselor;
    if (!curlReady()) return;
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
