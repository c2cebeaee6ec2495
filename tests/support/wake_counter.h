#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace tinselor::testing {

// Stands in for the event pump's wake(), which another thread calls.
class WakeCounter {
public:
    std::function<void()> callback() {
        return [this] {
            std::lock_guard lock(lock_);
            ++count_;
            changed_.notify_all();
        };
    }

    // True once `count` wakes have arrived; false if they have not after a generous while.
    bool waitFor(int count) {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return count_ >= count; });
    }

    int count() {
        std::lock_guard lock(lock_);
        return count_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int count_ = 0;
};

}  // namespace tinselor::testing
