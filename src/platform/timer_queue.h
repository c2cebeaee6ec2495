#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/event_pump.h"

namespace tinselor {

// The timers of one event pump, on its clock. Shared by the real and the simulated pump so both
// tick alike: the n-th tick of a timer started at t0 is due at t0 + n * interval, a late timer
// ticks once and is next due at the first deadline after now, and a timer whose handler is still
// running further up the stack skips the ticks that fall due meanwhile.
class TimerQueue {
public:
    explicit TimerQueue(const Clock& clock);
    ~TimerQueue();

    std::unique_ptr<Timer> createTimer();
    std::optional<int64_t> nextDueMs() const;
    // Runs the earliest due tick, if any; true when one was due.
    bool runOneDue();
    // Runs every tick due now, each timer at most once: a handler slower than its own interval
    // must not hold the pump that calls this.
    void runEachDueOnce();

    struct Entry;

private:
    friend class QueuedTimer;
    const Clock& clock_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace tinselor
