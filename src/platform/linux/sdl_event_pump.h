#pragma once
#include <SDL2/SDL_events.h>

#include <atomic>
#include <functional>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/timer_queue.h"

namespace tinselor {

// The game's message loop over SDL's event queue, with the timers on the game's clock.
// Built and used on the thread that opens the window.
class SdlEventPump : public EventPump {
public:
    // Throws std::runtime_error when SDL's event queue cannot be set up.
    explicit SdlEventPump(const Clock& clock);
    ~SdlEventPump() override;
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    InputSink* setInputSink(InputSink* sink) override;
    std::unique_ptr<Timer> createTimer() override;
    void yieldOnce() override;
    void wait() override;
    void wake() override;
    // Safe from any thread: the game hears it as the window being closed.
    void requestClose();

    // Called when the window must be drawn again (shown, uncovered, resized).
    void setRedrawHandler(std::function<void()> redraw);

private:
    void deliver(const SDL_Event& event);
    int msUntilNextTimer() const;

    const Clock& clock_;
    TimerQueue timers_;
    InputSink* sink_ = nullptr;
    std::function<void()> redraw_;
    Uint32 wakeEventType_ = 0;
    // One wake event in the queue is enough; the audio thread may call wake() very often.
    std::atomic<bool> wakePending_{false};
};

}  // namespace tinselor
