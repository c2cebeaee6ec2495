#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace tinselor {

// Runs calls to a peer that may never answer (a library that waits for every reply with no
// time-out) on a thread of its own, one after another, each within a deadline. The caller never
// waits for them. The first call that fails or overruns its deadline ends the worker for good:
// `onFailure` runs once, the calls still waiting are dropped, and a thread stuck in its call is
// left behind rather than waited for.
class DeadlineWorker {
public:
    // A call says whether the peer answered; false counts as a failure at once.
    using Call = std::function<bool()>;

    // `onFailure` runs on one of the worker's threads, never on the caller's.
    explicit DeadlineWorker(std::function<void()> onFailure);
    // Runs `last` (to let go of the peer) after what is queued, or, when the worker failed, after
    // the call under way if it ever returns; gives the thread `grace` to finish. False when it is
    // still busy then: it is left behind. Either way onFailure never runs again.
    bool close(Call last, std::chrono::milliseconds grace);
    // Closes with nothing more to run, if close was not called.
    ~DeadlineWorker();
    DeadlineWorker(const DeadlineWorker&) = delete;
    DeadlineWorker& operator=(const DeadlineWorker&) = delete;

    void post(Call call, std::chrono::milliseconds deadline);
    bool failed() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    // The thread that runs the calls is detached from the start: it may never come back.
    std::thread watcher_;
};

}  // namespace tinselor
