#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/mixer/mixer.h"
#include "signals.h"
#include "support/wake_counter.h"

namespace tinselor {
namespace {

// Renders without pause, as SDL's audio thread would, until destroyed.
class RenderThread {
public:
    explicit RenderThread(Mixer& mixer)
        : thread_([this, &mixer] {
              std::vector<int16_t> buffer(2 * Mixer::kBlockFrames);
              while (running_) mixer.render(buffer.data(), Mixer::kBlockFrames);
          }) {}
    ~RenderThread() {
        running_ = false;
        thread_.join();
    }

private:
    std::atomic<bool> running_{true};
    std::thread thread_;
};

// The game thread plays, stops and destroys voices while another thread renders. Each voice left
// to finish must be reported ended exactly once.
TEST(MixerThreads, GameThreadCallsRaceSafelyWithRender) {
    testing::WakeCounter ended;
    Mixer mixer(ended.callback());
    auto audio = std::make_unique<RenderThread>(mixer);

    auto sound = testing::rampSound(44100, 700);
    // The render thread runs flat out, so a play-once sound of any length may end while a loaded
    // machine keeps the game thread from its stop(): the voices that must never end loop.
    auto longSound = testing::sineSound(44100, 441.0, 44100);
    constexpr int kRounds = 300;
    for (int round = 1; round <= kRounds; ++round) {
        auto finishes = mixer.createVoice(sound, "finishes");
        auto fast = mixer.createVoice(sound, "fast");
        auto stopped = mixer.createVoice(longSound, "stopped");
        auto destroyed = mixer.createVoice(longSound, "destroyed");
        fast->setFrequency(150000);
        fast->setPan(-3000);
        finishes->play(false);
        fast->play(false);
        stopped->play(true);
        destroyed->play(true);
        stopped->stop();
        destroyed.reset();
        finishes->setVolume(-round);
        ASSERT_TRUE(ended.waitFor(2 * round)) << "round " << round << ": only " << ended.count() << " ends";
        EXPECT_FALSE(finishes->playing());
        EXPECT_FALSE(fast->playing());
        EXPECT_EQ(finishes->positionFrames(), 0);
    }
    audio.reset();
    EXPECT_EQ(ended.count(), 2 * kRounds);
}

}  // namespace
}  // namespace tinselor
