#include "scores/service_requests.h"
#include "shell/main_form.h"

namespace tinselor {

std::string MainForm::webRequest(const std::string& pathAndQuery) {
    const std::string url = serviceBase(readSetting("server", "http://localhost:8080")) + pathAndQuery;
    std::string body = platform_.http.get(url);
    if (platform_.trace.on()) platform_.trace.line("http " + url + " -> " + std::to_string(body.size()));
    return body;
}

}  // namespace tinselor
