/*
 * Checks that changing volume, pan or rate while a voice plays glides rather than steps. Each case
 * flips one or all of them between 200 renders of 37 to 117 frames, so the changes land at many
 * points within the mixer's blocks. The sharpest jump between neighbouring samples must then stay
 * within what the sine itself reaches at the highest rate, plus a margin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>

#include "platform/mixer/mixer.h"
#include "signals.h"

namespace tinselor {
namespace {

using testing::append;
using testing::largestStep;
using testing::render;
using testing::Rendered;
using testing::sineSound;

constexpr double kAmplitude = 16000.0;
constexpr double kToneHz = 441.0;
// 1.5 times the output rate, the fastest the Rate cases play the tone.
constexpr int32_t kHighestRate = 66150;

struct ChangeCase {
    const char* name;
    // Called between short renders with an alternating flag.
    std::function<void(Voice&, bool)> change;
};

// Names the case in test names and in ctest's list, rather than a dump of its bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class MixerNoClick : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(MixerNoClick, ChangingWhilePlayingGlidesInsteadOfStepping) {
    Mixer mixer;
    auto voice = mixer.createVoice(sineSound(44100, kToneHz, 44100, kAmplitude), "sine");
    voice->play(true);
    Rendered out;
    for (int i = 0; i < 200; ++i) {
        GetParam().change(*voice, i % 2 == 0);
        append(out, render(mixer, 37 + (i % 5) * 20));
    }
    // The steepest a sine at the highest rate gets on its own, plus a little for the glide.
    const double steepest = kAmplitude * 2 * std::numbers::pi * kToneHz * kHighestRate / 44100.0 / 44100.0;
    // Here the sine alone moves by up to about 1508 per sample, 16000 * 2π * 441 * 1.5 / 44100; a
    // level or pan change applied at once could jump by thousands.
    EXPECT_LE(largestStep(out.left), steepest + 300);
    EXPECT_LE(largestStep(out.right), steepest + 300);
}

INSTANTIATE_TEST_SUITE_P(
    Mixer, MixerNoClick,
    ::testing::Values(ChangeCase{"Volume", [](Voice& v, bool up) { v.setVolume(up ? 0 : -4000); }},
                      ChangeCase{"VolumeToSilence", [](Voice& v, bool up) { v.setVolume(up ? 0 : -10000); }},
                      ChangeCase{"Pan", [](Voice& v, bool left) { v.setPan(left ? -10000 : 10000); }},
                      ChangeCase{"Rate", [](Voice& v, bool up) { v.setFrequency(up ? kHighestRate : 22050); }},
                      ChangeCase{"AllAtOnce",
                                 [](Voice& v, bool up) {
                                     v.setVolume(up ? -300 : -5000);
                                     v.setPan(up ? 5800 : -5800);
                                     v.setFrequency(up ? kHighestRate : 30000);
                                 }}),
    ::testing::PrintToStringParamName());

TEST(MixerGlide, ReachesTheNewLevelWithinAFewMilliseconds) {
    Mixer mixer;
    auto voice = mixer.createVoice(testing::constantSound(44100, 4096, 20000, 20000), "constant");
    voice->play(true);
    render(mixer, 100);
    voice->setVolume(-600);
    const Rendered out = render(mixer, 441);  // 10 ms
    // -600 is a ratio of about 0.5012, so the target is about 10024; frame 0 still near 20000
    // shows the change did not step, and frame 440 shows it arrived within 10 ms.
    EXPECT_GT(out.left[0], 19000);
    EXPECT_NEAR(out.left[440], 20000 * std::pow(10.0, -0.3), 1.0);
}

}  // namespace
}  // namespace tinselor
