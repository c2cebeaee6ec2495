#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "platform/mixer/mixer.h"
#include "signals.h"

namespace tinselor {
namespace {

using testing::measuredHz;
using testing::render;
using testing::sineSound;

struct PitchCase {
    int sourceRate;
    double toneHz;
    int32_t frequency;
    double heardHz;
};

// Names the case in test names and in ctest's list, rather than a dump of its bytes.
void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << "source" << c.sourceRate << "_tone" << c.toneHz << "_play" << c.frequency;
}

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitch, PlaybackRateScalesThePitch) {
    const PitchCase& c = GetParam();
    Mixer mixer;
    // One second of a whole number of periods, so the loop itself adds no crossing.
    auto voice = mixer.createVoice(sineSound(c.sourceRate, c.toneHz, c.sourceRate), "sine");
    voice->setFrequency(c.frequency);
    voice->play(true);
    const auto out = render(mixer, Mixer::kOutputRate);
    EXPECT_NEAR(measuredHz(out.left, Mixer::kOutputRate), c.heardHz, c.heardHz * 0.01);
    EXPECT_NEAR(measuredHz(out.right, Mixer::kOutputRate), c.heardHz, c.heardHz * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerPitch,
                         ::testing::Values(PitchCase{44100, 441, 44100, 441}, PitchCase{44100, 441, 88200, 882},
                                           PitchCase{44100, 441, 22050, 220.5}, PitchCase{22050, 441, 22050, 441},
                                           PitchCase{22050, 441, 44100, 882}, PitchCase{11025, 441, 11025, 441},
                                           PitchCase{48000, 480, 48000, 480}, PitchCase{44100, 300, 147000, 1000}),
                         ::testing::PrintToStringParamName());

TEST(MixerResampling, InterpolatesBetweenSourceFrames) {
    Mixer mixer;
    constexpr double kAmplitude = 16000.0;
    auto voice = mixer.createVoice(sineSound(22050, 441.0, 22050, kAmplitude), "sine");
    voice->play(true);
    const auto out = render(mixer, 4410);
    double worst = 0;
    for (int i = 0; i < 4410; ++i) {
        const double ideal = kAmplitude * std::sin(2 * std::numbers::pi * 441.0 * i / 44100.0);
        worst = std::max(worst, std::abs(out.left[i] - ideal));
    }
    // Repeating each source frame (no interpolation) would be off by about 1000 here.
    EXPECT_LT(worst, 60.0);
}

TEST(MixerResampling, LoopSeamIsSmoothAtAnOddRate) {
    Mixer mixer;
    constexpr double kAmplitude = 16000.0;
    // Exactly one period, looped at a rate that lands between frames at every pass of the seam.
    auto voice = mixer.createVoice(sineSound(44100, 441.0, 100, kAmplitude), "period");
    voice->setFrequency(33333);
    voice->play(true);
    const auto out = render(mixer, 20000);
    const double heard = 441.0 * 33333 / 44100;
    const double steepest = kAmplitude * 2 * std::numbers::pi * heard / 44100;
    EXPECT_LE(testing::largestStep(out.left), steepest * 1.02 + 2);
}

}  // namespace
}  // namespace tinselor
