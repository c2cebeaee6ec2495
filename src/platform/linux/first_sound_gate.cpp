/*
 * The audio thread waits on passing_, and the game thread sets it under mutex_ and notifies, so a
 * waiter never misses the change between checking and sleeping.
 */
#include "platform/linux/first_sound_gate.h"

namespace tinselor {

void FirstSoundGate::open() {
    {
        std::lock_guard lock(mutex_);
        opened_ = true;
        passing_ = true;
    }
    changed_.notify_all();
}

void FirstSoundGate::letThrough() {
    {
        std::lock_guard lock(mutex_);
        passing_ = true;
    }
    changed_.notify_all();
}

void FirstSoundGate::hold() {
    std::lock_guard lock(mutex_);
    // After open(), holding has no effect.
    passing_ = opened_;
}

void FirstSoundGate::wait() {
    if (passing_.load(std::memory_order_acquire)) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return passing_.load(std::memory_order_relaxed); });
}

}  // namespace tinselor
