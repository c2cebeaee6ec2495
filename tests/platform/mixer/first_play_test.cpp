#include <gtest/gtest.h>

#include <memory>

#include "platform/mixer/mixer.h"
#include "signals.h"

namespace tinselor {
namespace {

using testing::constantSound;
using testing::render;

// A device holds its first block until this is told, so it must come with the very first play of
// any voice, once, and with the mixer free to be asked about the voice (or it would deadlock).
TEST(MixerFirstPlay, IsToldOnceAtTheFirstPlayOfAnyVoice) {
    Mixer mixer{[] {}};
    auto bed = mixer.createVoice(constantSound(44100, 4000, 50, 50), "bed");
    auto step = mixer.createVoice(constantSound(44100, 100, 1000, 1000), "step");
    int told = 0;
    bool stepPlayingWhenTold = false;
    mixer.onFirstPlay([&] {
        ++told;
        stepPlayingWhenTold = step->playing();
    });

    bed->stop();
    bed->setVolume(-100);
    render(mixer, 256);
    EXPECT_EQ(told, 0) << "told before anything played";

    step->play(false);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(stepPlayingWhenTold) << "told before the voice was started";

    bed->play(true);
    render(mixer, 256);
    step->play(false);
    EXPECT_EQ(told, 1) << "told again at a later play";
}

}  // namespace
}  // namespace tinselor
