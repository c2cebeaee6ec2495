/*
 * Starts GETs on the page by a numbered id and receives their results through
 * tinselor_web_http_done. start registers an Answer and the wake callback in one locked map. The
 * done callback fills the Answer, removes the entry and calls wake outside the lock. FetchCall
 * reads the Answer under the same lock, and if it is destroyed before an answer comes, it removes
 * the entry and tells the page to abandon the id.
 */
#include "platform/web/fetch_http_client.h"

#include <emscripten/emscripten.h>

#include <map>
#include <mutex>

#include "platform/web/page_calls.h"

namespace tinselor::web {
namespace {

struct Answer {
    bool finished = false;
    bool reachedService = false;
    std::string body;
};

// The calls under way, by the number the page knows them by; an abandoned call leaves at once,
// so an answer that comes for it later finds nothing.
struct Pending {
    std::mutex lock;
    std::map<int32_t, std::pair<std::shared_ptr<Answer>, std::function<void()>>> calls;
    int32_t lastId = 0;
};

Pending& pending() {
    static Pending instance;
    return instance;
}

class FetchCall : public HttpCall {
public:
    FetchCall(int32_t id, std::shared_ptr<Answer> answer) : id_(id), answer_(std::move(answer)) {}
    ~FetchCall() override {
        {
            std::lock_guard hold(pending().lock);
            // Nothing erased means the answer has already come, so there is nothing to abandon.
            if (pending().calls.erase(id_) == 0) return;
        }
        tinselor_http_abandon(id_);
    }

    bool finished() const override {
        std::lock_guard hold(pending().lock);
        return answer_->finished;
    }
    std::string body() const override {
        std::lock_guard hold(pending().lock);
        return answer_->body;
    }
    bool reachedService() const override {
        std::lock_guard hold(pending().lock);
        return answer_->reachedService;
    }

private:
    int32_t id_;
    std::shared_ptr<Answer> answer_;
};

}  // namespace

std::unique_ptr<HttpCall> FetchHttpClient::start(const std::string& url) {
    auto answer = std::make_shared<Answer>();
    int32_t id = 0;
    {
        std::lock_guard hold(pending().lock);
        id = ++pending().lastId;
        // Registered before the page is asked, so an answer that comes back at once still finds
        // its entry.
        pending().calls[id] = {answer, wake_};
    }
    tinselor_http_start(id, pageString(url));
    return std::make_unique<FetchCall>(id, answer);
}

}  // namespace tinselor::web

// status: 1 a successful answer, 0 an answer that was an error, -1 none (no connection, time-out).
extern "C" EMSCRIPTEN_KEEPALIVE void tinselor_web_http_done(int32_t id, int32_t status, char* body, int32_t length) {
    using namespace tinselor::web;
    // The body is taken before the lookup, so it is handled on every path, an abandoned call
    // included.
    std::string text = takePageBytes(body, length);
    std::function<void()> wake;
    {
        std::lock_guard hold(pending().lock);
        const auto call = pending().calls.find(id);
        if (call == pending().calls.end()) return;
        Answer& answer = *call->second.first;
        answer.finished = true;
        // Status -1 leaves reachedService false; status 0 marks the service reached but keeps the
        // body empty.
        answer.reachedService = status >= 0;
        answer.body = status == 1 ? std::move(text) : std::string();
        wake = std::move(call->second.second);
        pending().calls.erase(call);
    }
    // Called after the lock is released, since wake may call finished() or body(), which take the
    // same non-recursive mutex.
    wake();
}
