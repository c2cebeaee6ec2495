#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/linux/first_sound_gate.h"
#include "support/eventually.h"

namespace tinselor {
namespace {

using testing::eventually;

// The audio thread's side: one wait at the gate, on a thread of its own.
class Waiter {
public:
    explicit Waiter(FirstSoundGate& gate)
        : gate_(gate), thread_([this] {
              gate_.wait();
              passed_ = true;
          }) {}
    // A gate that failed to let it through must not hang the test.
    ~Waiter() {
        gate_.letThrough();
        thread_.join();
    }

    bool passed() const { return passed_; }
    // Still at the gate a while after it came: a gate letting it through would have by then.
    bool held() const {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return !passed_;
    }

private:
    FirstSoundGate& gate_;
    std::atomic<bool> passed_{false};
    std::thread thread_;
};

TEST(FirstSoundGate, HoldsUntilTheFirstSoundThenNeverAgain) {
    FirstSoundGate gate;
    gate.hold();
    {
        Waiter waiter(gate);
        EXPECT_TRUE(waiter.held());
        gate.open();
        EXPECT_TRUE(eventually([&] { return waiter.passed(); }));
    }
    // Opened again after a close: what already played is no reason to hold the new device.
    gate.letThrough();
    gate.hold();
    Waiter again(gate);
    EXPECT_TRUE(eventually([&] { return again.passed(); }));
}

// Closing the device waits for its callback, so a close before anything played must free it.
TEST(FirstSoundGate, LetsAWaitGoForAClosingDeviceAndHoldsAgainAtTheNextOpen) {
    FirstSoundGate gate;
    gate.hold();
    {
        Waiter waiter(gate);
        EXPECT_TRUE(waiter.held());
        gate.letThrough();
        EXPECT_TRUE(eventually([&] { return waiter.passed(); }));
    }
    gate.hold();
    Waiter next(gate);
    EXPECT_TRUE(next.held());
    gate.open();
    EXPECT_TRUE(eventually([&] { return next.passed(); }));
}

}  // namespace
}  // namespace tinselor
