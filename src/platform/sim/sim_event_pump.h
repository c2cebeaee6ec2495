#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_pump.h"
#include "platform/sim/virtual_clock.h"
#include "platform/timer_queue.h"

namespace tinselor::sim {

// The message loop on a virtual clock. wait() jumps the clock straight to the next thing that
// can happen (a scripted key, a timer tick, the end of a sound or a speech), so a test runs
// minutes of play in milliseconds, and fails at once if nothing could ever happen again.
class SimEventPump : public EventPump {
public:
    SimEventPump(VirtualClock& clock, int64_t budgetMs);

    InputSink* setInputSink(InputSink* sink) override;
    std::unique_ptr<Timer> createTimer() override { return timers_.createTimer(); }
    void yieldOnce() override;
    void wait() override;
    void wake() override {}

    // Something else that ends by itself at a known time, such as a sound played once.
    void addWakeSource(std::function<std::optional<int64_t>()> nextMs) { wakeSources_.push_back(std::move(nextMs)); }
    // Work of another thread, such as saving the settings: done whenever the game thread blocks.
    void whenIdle(std::function<void()> work) { idleWork_.push_back(std::move(work)); }
    // Adds what the failure message of a stuck run should show.
    void setDescriber(std::function<std::string()> describe) { describe_ = std::move(describe); }

    // The script, at virtual times.
    void keyDownAt(int64_t ms, int16_t code, int16_t shift = 0);
    void keyUpAt(int64_t ms, int16_t code, int16_t shift = 0);
    void pressAt(int64_t ms, int16_t code, int16_t shift = 0, int64_t holdMs = 30);
    void closeWindowAt(int64_t ms);
    // Another window takes the keyboard (false) or gives it back (true).
    void focusAt(int64_t ms, bool focused);

    // The script, on cues taken in order: when the sound `name` (its path under the sounds folder)
    // next starts playing, press the key `delayMs` later. A cue waits until the ones before it
    // have been taken.
    void whenPlays(const std::string& name, int16_t code, int16_t shift = 0, int64_t delayMs = 0);
    // Every key of `codes` pressed in the same millisecond, in that order.
    void whenPlaysPressTogether(const std::string& name, const std::vector<int16_t>& codes, int64_t delayMs = 0);
    void whenPlaysCloseWindow(const std::string& name, int64_t delayMs = 0);
    void notePlay(const std::string& name);
    size_t cuesLeft() const { return cues_.size(); }

private:
    struct Input {
        enum class Kind { KeyDown, KeyUp, Close, FocusLost, FocusGained } kind;
        int64_t atMs;
        uint64_t order;
        int16_t code = 0;
        int16_t shift = 0;
    };
    struct Cue {
        std::string name;
        int64_t delayMs;
        std::vector<Input> inputs;  // times relative to the cue
    };

    void schedule(Input input);
    bool deliverDue();
    void dispatch(const Input& input);
    [[noreturn]] void fail(const std::string& why) const;

    VirtualClock& clock_;
    int64_t budgetMs_;
    TimerQueue timers_;
    InputSink* sink_ = nullptr;
    std::vector<Input> inputs_;
    uint64_t nextOrder_ = 0;
    std::deque<Cue> cues_;
    std::vector<std::function<std::optional<int64_t>()>> wakeSources_;
    std::vector<std::function<void()>> idleWork_;
    std::function<std::string()> describe_;
    int64_t yieldsWithoutProgress_ = 0;
};

}  // namespace tinselor::sim
