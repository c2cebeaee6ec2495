#include "platform/linux/curl_http_client.h"

#include <curl/curl.h>

#include <memory>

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

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

}  // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits) : limits_(limits) { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlHttpClient::~CurlHttpClient() { curl_global_cleanup(); }

std::string CurlHttpClient::get(const std::string& url) {
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) return {};
    CURL* curl = handle.get();
    Download download{{}, limits_.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // An empty proxy name turns off the proxies the environment may name.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeoutMs));
    // Time-outs by signal would disturb the game's own threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendCapped);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);

    if (curl_easy_perform(curl) != CURLE_OK) return {};
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return {};
    return std::move(download.body);
}

}  // namespace tinselor
