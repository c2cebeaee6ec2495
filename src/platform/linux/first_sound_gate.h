#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace tinselor {

// Holds the audio thread's first block back until the game first plays something. A device that
// starts pulling at once mixes silence and then sleeps out a whole period (or queues it in the
// sound server) before it asks again, so the first sound, played moments after the device opened,
// would wait behind that silence; held, the first block pulled carries it.
class FirstSoundGate {
public:
    // Game thread: the first sound was played. Every wait passes from now on, for good.
    void open();
    // Game thread, before the device closes: a wait in progress, and any until hold(), passes, so
    // that closing never waits on a thread held here.
    void letThrough();
    // Game thread, before the device opens: waits hold again, unless the gate was opened.
    void hold();
    // Audio thread: returns when the gate is open or letting through; costs one atomic load then.
    void wait();

private:
    std::atomic<bool> passing_{false};
    bool opened_ = false;  // guarded by mutex_
    std::mutex mutex_;
    std::condition_variable changed_;
};

}  // namespace tinselor
