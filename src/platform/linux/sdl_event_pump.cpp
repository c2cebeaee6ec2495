/*
 * Runs the game's input loop over SDL's event queue. wait() sleeps until an event arrives or the
 * next timer is due, and yieldOnce() then delivers the pending events and runs the due timers.
 * Keyboard, text, close and focus events go to the current InputSink, and window exposure goes to
 * the redraw handler. Other threads call wake() or requestClose(), which only push events onto
 * SDL's queue.
 */
#include "platform/linux/sdl_event_pump.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "platform/linux/key_table.h"

namespace tinselor {

SdlEventPump::SdlEventPump(const Clock& clock) : clock_(clock), timers_(clock) {
    // The close signals are the game's own (CloseSignals); SDL's handlers would only get in the way.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot set up SDL's event queue: ") + SDL_GetError());
    // One private event type marks wake-ups; SDL returns -1 cast to Uint32 when no types are left.
    wakeEventType_ = SDL_RegisterEvents(1);
    if (wakeEventType_ == static_cast<Uint32>(-1)) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot register SDL's wake-up event: no user event types left");
    }
}

SdlEventPump::~SdlEventPump() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

// Returns the previous sink so that a caller can put it back when done.
InputSink* SdlEventPump::setInputSink(InputSink* sink) {
    InputSink* before = sink_;
    sink_ = sink;
    return before;
}

std::unique_ptr<Timer> SdlEventPump::createTimer() { return timers_.createTimer(); }

void SdlEventPump::setRedrawHandler(std::function<void()> redraw) { redraw_ = std::move(redraw); }

void SdlEventPump::yieldOnce() {
    SDL_PumpEvents();
    // Only what was pending on entry: a handler that makes events, or another thread that keeps
    // waking us, must not keep this call from returning. Events that a nested wait() takes
    // meanwhile leave the queue in order, so nothing is lost or reordered.
    const int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event event;
    for (int i = 0; i < pending && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1; ++i)
        deliver(event);
    timers_.runEachDueOnce();
}

void SdlEventPump::wait() {
    // Gives -1 when no timer is pending, which SDL treats as waiting with no limit, and 0 when a
    // timer is already due, so the wait is skipped.
    const int timeoutMs = msUntilNextTimer();
    if (timeoutMs != 0) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeoutMs) == 1) deliver(event);
    }
    // Drains whatever else is queued and runs the due timers, even when the wait timed out.
    yieldOnce();
}

void SdlEventPump::wake() {
    // At most one wake event sits in the queue. The first caller pushes it, and later callers
    // return at once until deliver() clears the flag.
    if (wakePending_.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEventType_;
    // A failed push clears the flag; otherwise no later wake could ever push again.
    if (SDL_PushEvent(&event) != 1) wakePending_ = false;
}

void SdlEventPump::requestClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void SdlEventPump::deliver(const SDL_Event& event) {
    if (event.type == wakeEventType_) {
        wakePending_ = false;
        return;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::optional<VirtualKey> key = virtualKeyFor(event.key);
            // Keys with no virtual-key code, and any input that arrives while no sink is set, are
            // dropped.
            if (!key || !sink_) return;
            if (event.type == SDL_KEYDOWN) {
                sink_->onKeyDown(key->code, key->shift);
            } else {
                sink_->onKeyUp(key->code, key->shift);
            }
            return;
        }
        case SDL_TEXTINPUT:
            if (sink_) sink_->onTextInput(event.text.text);
            return;
        case SDL_QUIT:
            if (sink_) sink_->onCloseRequested();
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (redraw_) redraw_();
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (sink_) sink_->onFocusChanged(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                    return;
                default: return;
            }
        default: return;
    }
}

// For example, a timer due at 1500 ms with the clock at 1200 gives 300, and an overdue timer gives
// 0.
int SdlEventPump::msUntilNextTimer() const {
    const std::optional<int64_t> due = timers_.nextDueMs();
    if (!due) return -1;
    return static_cast<int>(std::clamp<int64_t>(*due - clock_.nowMs(), 0, INT_MAX));
}

}  // namespace tinselor
