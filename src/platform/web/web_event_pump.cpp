#include "platform/web/web_event_pump.h"

#include <chrono>

namespace tinselor::web {

WebEventPump::WebEventPump(const Clock& clock) : clock_(clock), timers_(clock) {}

InputSink* WebEventPump::setInputSink(InputSink* sink) {
    InputSink* before = sink_;
    sink_ = sink;
    return before;
}

std::unique_ptr<Timer> WebEventPump::createTimer() { return timers_.createTimer(); }

void WebEventPump::push(Input input) {
    {
        std::lock_guard hold(lock_);
        inputs_.push_back(std::move(input));
    }
    changed_.notify_one();
}

void WebEventPump::wake() {
    {
        std::lock_guard hold(lock_);
        woken_ = true;
    }
    changed_.notify_one();
}

void WebEventPump::yieldOnce() {
    // Only what was queued on entry: a page that keeps sending cannot keep this call from
    // returning. A handler's nested wait() takes from the same queue, so nothing is reordered.
    // A key press ends the call: a menu reads the last key, and two presses in one call would be
    // one to it.
    size_t pending = 0;
    {
        std::lock_guard hold(lock_);
        pending = inputs_.size();
        woken_ = false;
    }
    for (size_t i = 0; i < pending; ++i) {
        Input input;
        {
            std::lock_guard hold(lock_);
            if (inputs_.empty()) break;
            input = std::move(inputs_.front());
            inputs_.pop_front();
        }
        deliver(input);
        if (input.kind == Input::Kind::KeyDown) break;
    }
    timers_.runEachDueOnce();
}

void WebEventPump::wait() {
    {
        std::unique_lock hold(lock_);
        const auto ready = [this] { return woken_ || !inputs_.empty(); };
        if (const std::optional<int64_t> due = timers_.nextDueMs()) {
            const int64_t ms = *due - clock_.nowMs();
            if (ms > 0) changed_.wait_for(hold, std::chrono::milliseconds(ms), ready);
        } else {
            changed_.wait(hold, ready);
        }
    }
    yieldOnce();
}

void WebEventPump::deliver(const Input& input) {
    if (!sink_) return;
    switch (input.kind) {
        case Input::Kind::KeyDown: sink_->onKeyDown(input.code, input.shift); return;
        case Input::Kind::KeyUp: sink_->onKeyUp(input.code, input.shift); return;
        case Input::Kind::Text: sink_->onTextInput(input.text); return;
        case Input::Kind::FocusLost: sink_->onFocusChanged(false); return;
        case Input::Kind::FocusGained: sink_->onFocusChanged(true); return;
        case Input::Kind::Close: sink_->onCloseRequested(); return;
    }
}

}  // namespace tinselor::web
