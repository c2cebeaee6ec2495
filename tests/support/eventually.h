#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace tinselor::testing {

// What another thread does shows a moment later: true once `done` holds, false if it does not
// after a generous while.
inline bool eventually(const std::function<bool()>& done) {
    using namespace std::chrono_literals;
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(5ms))
        if (done()) return true;
    return done();
}

}  // namespace tinselor::testing
