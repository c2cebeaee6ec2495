#include "platform/linux/deadline_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace tinselor {

using Clock = std::chrono::steady_clock;

// Shared by the owner and both threads, so that a thread left behind in a call that never returns
// still finds it when the call does return.
struct DeadlineWorker::State {
    std::mutex lock;
    std::condition_variable work;     // a call posted, or closing
    std::condition_variable watch;    // a call started or ended
    std::condition_variable stopped;  // the worker thread is done
    std::deque<std::pair<Call, std::chrono::milliseconds>> waiting;
    Call last;  // run once the calls are done or dropped, as the worker closes
    std::optional<Clock::time_point> runningUntil;
    bool failed = false;
    bool closing = false;
    bool done = false;

    // Held while onFailure runs; once `muted` is set under it, onFailure never runs again, so the
    // owner may go away.
    std::mutex callbackLock;
    bool muted = false;
    std::function<void()> onFailure;

    // Called with `lock` held; true for the one caller that turned the worker to failed.
    bool markFailed() {
        if (failed) return false;
        failed = true;
        waiting.clear();
        work.notify_all();
        watch.notify_all();
        return true;
    }
    void reportFailure() {
        std::lock_guard hold(callbackLock);
        if (!muted) onFailure();
    }

    void runCalls() {
        std::unique_lock held(lock);
        for (;;) {
            work.wait(held, [this] { return closing || !waiting.empty(); });
            if (waiting.empty()) break;
            auto [call, deadline] = std::move(waiting.front());
            waiting.pop_front();
            runningUntil = Clock::now() + deadline;
            watch.notify_all();
            held.unlock();
            const bool answered = call();
            held.lock();
            runningUntil.reset();
            watch.notify_all();
            if (!answered && markFailed()) {
                held.unlock();
                reportFailure();
                held.lock();
            }
        }
        if (last) {
            const Call call = std::move(last);
            held.unlock();
            call();
            held.lock();
        }
        done = true;
        stopped.notify_all();
    }

    void watchDeadlines() {
        std::unique_lock held(lock);
        while (!done && !failed && !closing) {
            if (!runningUntil) {
                watch.wait(held);
                continue;
            }
            const Clock::time_point until = *runningUntil;
            watch.wait_until(held, until);
            if (runningUntil == until && Clock::now() >= until && !closing && markFailed()) {
                held.unlock();
                reportFailure();
                return;
            }
        }
    }
};

DeadlineWorker::DeadlineWorker(std::function<void()> onFailure) : state_(std::make_shared<State>()) {
    state_->onFailure = std::move(onFailure);
    std::thread([state = state_] { state->runCalls(); }).detach();
    // The watcher never blocks on the peer, so it is waited for at close; see close().
    watcher_ = std::thread([state = state_] { state->watchDeadlines(); });
}

DeadlineWorker::~DeadlineWorker() {
    if (watcher_.joinable()) close(nullptr, std::chrono::milliseconds(0));
}

bool DeadlineWorker::close(Call last, std::chrono::milliseconds grace) {
    {
        std::lock_guard hold(state_->lock);
        state_->last = std::move(last);
        state_->closing = true;
        state_->work.notify_all();
        state_->watch.notify_all();
    }
    watcher_.join();
    {
        std::lock_guard hold(state_->callbackLock);
        state_->muted = true;
    }
    std::unique_lock held(state_->lock);
    return state_->stopped.wait_for(held, grace, [this] { return state_->done; });
}

void DeadlineWorker::post(Call call, std::chrono::milliseconds deadline) {
    std::lock_guard hold(state_->lock);
    if (state_->failed || state_->closing) return;
    state_->waiting.emplace_back(std::move(call), deadline);
    state_->work.notify_all();
}

bool DeadlineWorker::failed() const {
    std::lock_guard hold(state_->lock);
    return state_->failed;
}

}  // namespace tinselor
