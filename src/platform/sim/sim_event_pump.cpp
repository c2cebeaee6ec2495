/*
 * Scripted inputs sit unsorted in one list, each stamped with a running order number, so inputs
 * due in the same millisecond go out in the order scheduled. Cues wait in a queue until notePlay
 * reports the matching sound, and the front cue then becomes inputs at the current time. wait()
 * delivers what is due; otherwise it runs idle work and jumps the clock to the earliest input,
 * timer or wake source. yieldOnce() only delivers.
 */
#include "platform/sim/sim_event_pump.h"

#include <algorithm>

#include "platform/sim/sim_failure.h"

namespace tinselor::sim {

SimEventPump::SimEventPump(VirtualClock& clock, int64_t budgetMs)
    : clock_(clock), budgetMs_(budgetMs), timers_(clock) {}

// Returns the sink set before, so a caller can put it back later.
InputSink* SimEventPump::setInputSink(InputSink* sink) {
    std::swap(sink, sink_);
    return sink;
}

void SimEventPump::schedule(Input input) {
    input.order = nextOrder_++;
    inputs_.push_back(std::move(input));
}

void SimEventPump::keyDownAt(int64_t ms, int16_t code, int16_t shift) {
    schedule({Input::Kind::KeyDown, ms, 0, code, shift});
}

void SimEventPump::keyUpAt(int64_t ms, int16_t code, int16_t shift) {
    schedule({Input::Kind::KeyUp, ms, 0, code, shift});
}

// With a zero hold both land in the same millisecond and still arrive down first, by order.
void SimEventPump::pressAt(int64_t ms, int16_t code, int16_t shift, int64_t holdMs) {
    keyDownAt(ms, code, shift);
    keyUpAt(ms + holdMs, code, shift);
}

void SimEventPump::closeWindowAt(int64_t ms) { schedule({Input::Kind::Close, ms, 0, 0, 0}); }

void SimEventPump::focusAt(int64_t ms, bool focused) {
    schedule({focused ? Input::Kind::FocusGained : Input::Kind::FocusLost, ms, 0, 0, 0});
}

// Cue times are relative to the cue: the key goes down at the cue time and up 30 ms later.
void SimEventPump::whenPlays(const std::string& name, int16_t code, int16_t shift, int64_t delayMs) {
    cues_.push_back(
        {name, delayMs, {{Input::Kind::KeyDown, 0, 0, code, shift}, {Input::Kind::KeyUp, 30, 0, code, shift}}});
}

void SimEventPump::whenPlaysPressTogether(const std::string& name, const std::vector<int16_t>& codes, int64_t delayMs) {
    Cue cue{name, delayMs, {}};
    for (int16_t code : codes) cue.inputs.push_back({Input::Kind::KeyDown, 0, 0, code, 0});
    for (int16_t code : codes) cue.inputs.push_back({Input::Kind::KeyUp, 30, 0, code, 0});
    cues_.push_back(std::move(cue));
}

void SimEventPump::whenPlaysCloseWindow(const std::string& name, int64_t delayMs) {
    cues_.push_back({name, delayMs, {{Input::Kind::Close, 0, 0, 0, 0}}});
}

// Only the front cue can be taken; a sound matching a later cue is ignored.
void SimEventPump::notePlay(const std::string& name) {
    if (cues_.empty() || cues_.front().name != name) return;
    Cue cue = std::move(cues_.front());
    cues_.pop_front();
    for (Input input : cue.inputs) {
        // A cue with delay 50 taken at 1000 ms schedules its key down at 1050 and its key up at
        // 1080.
        input.atMs += clock_.nowMs() + cue.delayMs;
        schedule(std::move(input));
    }
}

void SimEventPump::dispatch(const Input& input) {
    // With no sink, due inputs are still consumed and so lost.
    if (!sink_) return;
    switch (input.kind) {
        case Input::Kind::KeyDown: sink_->onKeyDown(input.code, input.shift); break;
        case Input::Kind::KeyUp: sink_->onKeyUp(input.code, input.shift); break;
        case Input::Kind::Close: sink_->onCloseRequested(); break;
        case Input::Kind::FocusLost: sink_->onFocusChanged(false); break;
        case Input::Kind::FocusGained: sink_->onFocusChanged(true); break;
    }
}

bool SimEventPump::deliverDue() {
    bool delivered = false;
    for (;;) {
        // Earliest time first, then the order scheduled.
        auto due = std::min_element(inputs_.begin(), inputs_.end(), [](const Input& a, const Input& b) {
            return a.atMs != b.atMs ? a.atMs < b.atMs : a.order < b.order;
        });
        if (due != inputs_.end() && due->atMs <= clock_.nowMs()) {
            Input input = std::move(*due);
            inputs_.erase(due);
            dispatch(input);
            // One key press per call, so the loop that called sees every key, however close.
            if (input.kind == Input::Kind::KeyDown) return true;
            delivered = true;
            continue;
        }
        // A timer runs only once no input is due, and one at a time, so inputs due at the same
        // time go before timer ticks.
        if (timers_.runOneDue()) {
            delivered = true;
            continue;
        }
        return delivered;
    }
}

void SimEventPump::yieldOnce() {
    if (deliverDue()) {
        yieldsWithoutProgress_ = 0;
        return;
    }
    // A loop that only ever yields would hang the real game as well; say so instead of spinning.
    if (++yieldsWithoutProgress_ > 1'000'000) fail("the program spins on yieldOnce() without waiting");
}

void SimEventPump::wait() {
    yieldsWithoutProgress_ = 0;
    if (deliverDue()) return;
    // Idle work runs only when nothing was due, before the next wake time is chosen.
    for (auto& work : idleWork_) work();

    std::optional<int64_t> next = timers_.nextDueMs();
    auto consider = [&](std::optional<int64_t> ms) {
        if (ms && (!next || *ms < *next)) next = ms;
    };
    for (const Input& input : inputs_) consider(input.atMs);
    for (auto& source : wakeSources_) consider(source());

    // With no input, timer or source time, no jump of the clock could ever deliver anything.
    if (!next) fail("the program waits for ever: no key, timer, sound or speech is left to wake it");
    if (*next > budgetMs_) fail("the program is still waiting when the time budget of the test runs out");
    // advanceTo never moves the clock back, so a time already past leaves it where it is.
    clock_.advanceTo(*next);
    for (auto& source : wakeSources_) source();  // lets ended sounds log their end at this time
    // Delivers at most one key down; a further one due now waits for the next wait() or
    // yieldOnce().
    deliverDue();
}

void SimEventPump::fail(const std::string& why) const {
    std::string message = "at " + std::to_string(clock_.nowMs()) + " ms " + why;
    if (!cues_.empty()) message += "; the next cue waits for \"" + cues_.front().name + "\" to play";
    if (describe_) message += "\n" + describe_();
    throw SimFailure(message);
}

}  // namespace tinselor::sim
