#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/timer_queue.h"

namespace tinselor::web {

// The game's message loop in the browser: the page's thread queues keys, text, focus and close
// requests (all calls but yieldOnce() and wait() are safe from any thread), and the game's own
// thread blocks in wait() on a condition variable until one comes, wake() is called or the next
// timer is due. The timers are the shared TimerQueue, so they tick as on Linux.
class WebEventPump : public EventPump {
public:
    explicit WebEventPump(const Clock& clock);

    InputSink* setInputSink(InputSink* sink) override;
    std::unique_ptr<Timer> createTimer() override;
    void yieldOnce() override;
    void wait() override;
    void wake() override;

    void keyDown(int16_t code, int16_t shift) { push({Input::Kind::KeyDown, code, shift, {}}); }
    void keyUp(int16_t code, int16_t shift) { push({Input::Kind::KeyUp, code, shift, {}}); }
    void text(const std::string& utf8) { push({Input::Kind::Text, 0, 0, utf8}); }
    void focus(bool focused) { push({focused ? Input::Kind::FocusGained : Input::Kind::FocusLost, 0, 0, {}}); }
    void requestClose() { push({Input::Kind::Close, 0, 0, {}}); }

private:
    struct Input {
        enum class Kind { KeyDown, KeyUp, Text, FocusLost, FocusGained, Close } kind;
        int16_t code;
        int16_t shift;
        std::string text;
    };

    void push(Input input);
    void deliver(const Input& input);

    const Clock& clock_;
    TimerQueue timers_;
    InputSink* sink_ = nullptr;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Input> inputs_;
    bool woken_ = false;
};

}  // namespace tinselor::web
