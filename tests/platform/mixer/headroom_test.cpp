#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/mixer/mixer.h"
#include "signals.h"

namespace tinselor {
namespace {

using testing::render;
using testing::Rendered;
using testing::sineSound;

// Samples at full scale in a row: what is heard as a crack. One such sample alone can be a
// legitimate peak, so a run is two or more.
int fullScaleRuns(const std::vector<int16_t>& x) {
    int runs = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        const bool here = std::abs(x[i]) >= 32767, before = std::abs(x[i - 1]) >= 32767;
        if (here && before && (i < 2 || std::abs(x[i - 2]) < 32767)) ++runs;
    }
    return runs;
}

// A hard level at its busiest, every sound at full level: ten gifts falling at their rates and
// pans, the sleigh, both alarms, the whip, a step, the game music and a spoken report, each a
// recording that peaks just under full scale as the sound folder's are made, and the ones in
// the middle heard at full level on both channels.
TEST(MixerHeadroom, AFullHardLevelWithEverySoundPlayingHasNoFullScaleRun) {
    Mixer mixer;
    std::vector<std::unique_ptr<Voice>> voices;
    auto add = [&](double hz, int rate, int32_t pan, bool loop) {
        voices.push_back(mixer.createVoice(sineSound(rate, hz, rate * 2, 31000.0), "voice"));
        voices.back()->setPan(pan);
        voices.back()->play(loop);
    };
    for (int gift = 0; gift < 10; ++gift) {
        add(330.0 + 45 * gift, 44100, (gift - 5) * 400, true);
        voices.back()->setFrequency(44100 - 2000 * gift);
    }
    add(520.0, 22050, 0, true);    // the sleigh, over the player
    add(880.0, 22050, 0, true);    // the gift alarm
    add(990.0, 22050, 0, true);    // the sleigh alarm
    add(1500.0, 22050, 0, false);  // the whip
    add(200.0, 22050, -200, false);  // a step
    add(262.0, 44100, 0, true);    // the game music
    add(180.0, 22050, 0, false);   // speech

    const Rendered out = render(mixer, 44100 * 2);
    EXPECT_EQ(fullScaleRuns(out.left), 0);
    EXPECT_EQ(fullScaleRuns(out.right), 0);
    int loud = 0;
    for (int16_t s : out.left) loud += std::abs(s) > 30000;
    EXPECT_GT(loud, 1000) << "the scene is loud enough to have clipped before";
}

}  // namespace
}  // namespace tinselor
