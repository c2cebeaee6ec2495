#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tinselor {

// Receives what the player does with the window. Runs on the game thread, from inside
// EventPump::yieldOnce() or wait(), which may themselves be called from inside a handler.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void onKeyDown(int16_t code, int16_t shift) = 0;
    virtual void onKeyUp(int16_t code, int16_t shift) = 0;
    // Characters typed, as UTF-8; only the name dialog listens to them.
    virtual void onTextInput(const std::string& /*utf8*/) {}
    virtual void onCloseRequested() = 0;
    // The window took or lost the keyboard: another window is in front while it is lost.
    virtual void onFocusChanged(bool /*focused*/) {}
};

// A millisecond timer whose ticks run on the game thread, from the event pump. A timer that falls
// behind ticks once, never in a burst. Enabling it or changing its interval restarts its count.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    virtual void setHandler(std::function<void()> handler) = 0;
};

// The game's message loop. Every waiting loop of the game is `while (!done) pump.wait();`, so the
// condition must only change through something that wakes wait(): a key, a timer tick, the end
// of a sound, of a speech or of a media file, or wake().
class EventPump {
public:
    virtual ~EventPump() = default;
    // Returns the sink that was set before, so a modal dialog can borrow the keyboard.
    virtual InputSink* setInputSink(InputSink* sink) = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;
    // Delivers what is pending (keys, due ticks); never blocks. Both calls deliver at most one key
    // press, and leave the rest waiting in order: the loops read the last key recorded, and two
    // presses that came together must still be two to them.
    virtual void yieldOnce() = 0;
    // Blocks until something can have changed, then delivers it.
    virtual void wait() = 0;
    // Safe from any thread: makes a blocked wait() return.
    virtual void wake() = 0;
};

}  // namespace tinselor
