/*
 * Keeps a list of timer entries shared between the queue and the QueuedTimer handles that
 * createTimer returns; a handle removes its entry when destroyed. nextDueMs and runOneDue scan the
 * list for the earliest enabled entry with a positive interval. runOneDue moves that entry's
 * deadline on before calling its handler, and runEachDueOnce repeats this until nothing falls due
 * by the time it started.
 */
#include "platform/timer_queue.h"

#include <algorithm>
#include <functional>

namespace tinselor {

struct TimerQueue::Entry {
    int interval = 0;
    bool enabled = false;
    bool busy = false;
    int64_t due = 0;
    std::function<void()> handler;
};

class QueuedTimer : public Timer {
public:
    QueuedTimer(TimerQueue& queue, std::shared_ptr<TimerQueue::Entry> entry)
        : queue_(queue), entry_(std::move(entry)) {}
    // Holding the entry by shared_ptr keeps it alive if runOneDue is calling its handler; the
    // queue must outlive its timers, since this touches queue_.
    ~QueuedTimer() override {
        auto& entries = queue_.entries_;
        entries.erase(std::remove(entries.begin(), entries.end(), entry_), entries.end());
    }
    void setInterval(int ms) override {
        entry_->interval = ms;
        restart();
    }
    int interval() const override { return entry_->interval; }
    // Enabling an already enabled timer keeps its deadline; only a change from disabled restarts
    // it from now.
    void setEnabled(bool enabled) override {
        if (enabled && !entry_->enabled) {
            entry_->enabled = true;
            restart();
        }
        entry_->enabled = enabled;
    }
    bool enabled() const override { return entry_->enabled; }
    void setHandler(std::function<void()> handler) override { entry_->handler = std::move(handler); }

private:
    void restart() { entry_->due = queue_.clock_.nowMs() + entry_->interval; }
    TimerQueue& queue_;
    std::shared_ptr<TimerQueue::Entry> entry_;
};

TimerQueue::TimerQueue(const Clock& clock) : clock_(clock) {}
TimerQueue::~TimerQueue() = default;

std::unique_ptr<Timer> TimerQueue::createTimer() {
    auto entry = std::make_shared<Entry>();
    entries_.push_back(entry);
    return std::make_unique<QueuedTimer>(*this, std::move(entry));
}

std::optional<int64_t> TimerQueue::nextDueMs() const {
    std::optional<int64_t> next;
    for (const auto& e : entries_) {
        // A zero or negative interval keeps a timer out whether or not it is enabled.
        if (e->enabled && e->interval > 0 && (!next || e->due < *next)) next = e->due;
    }
    return next;
}

bool TimerQueue::runOneDue() {
    const int64_t now = clock_.nowMs();
    std::shared_ptr<Entry> earliest;
    for (const auto& e : entries_) {
        if (e->enabled && e->interval > 0 && e->due <= now && (!earliest || e->due < earliest->due)) earliest = e;
    }
    if (!earliest) return false;
    // Deadlines stay on the grid the timer started on, so a handler's own run time never adds up
    // to drift; a tick that ran late by whole intervals skips the ones it missed rather than
    // bursting to catch up.
    const int64_t missed = (now - earliest->due) / earliest->interval;
    earliest->due += (missed + 1) * earliest->interval;
    // A busy timer's deadline still moves on, so ticks that fall due during its handler are
    // skipped, not queued.
    if (earliest->busy || !earliest->handler) return true;

    // Clears busy even when the handler throws.
    struct BusyGuard {
        Entry& entry;
        ~BusyGuard() { entry.busy = false; }
    } guard{*earliest};
    earliest->busy = true;
    auto handler = earliest->handler;  // the handler may replace itself
    handler();
    return true;
}

void TimerQueue::runEachDueOnce() {
    const int64_t start = clock_.nowMs();
    // A run timer's new deadline lies past the now of its run, hence past start, so the same timer
    // is not picked twice.
    for (std::optional<int64_t> due = nextDueMs(); due && *due <= start; due = nextDueMs()) runOneDue();
}

}  // namespace tinselor
