/*
 * Checks how a voice's volume and pan, given in hundredths of a decibel, become a gain on each
 * output channel, how out-of-range settings are clamped, that a stereo source keeps its own
 * channels, and how a sum of voices is bent near full scale instead of wrapping. Each test builds
 * its own Mixer and plays constant recordings, so a rendered sample is the recorded value times
 * the gain and one sample from the render is enough to check it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/mixer/mixer.h"
#include "signals.h"

namespace tinselor {
namespace {

using testing::constantSound;
using testing::render;

// Below the knee of the output curve, so one voice at full gain comes out unbent and each case can
// expect kLevel times its gain.
constexpr int16_t kLevel = 20000;

// Turns hundredths of a decibel into an amplitude ratio, 10^(h/2000): -600 gives about 0.5012,
// -2000 gives 0.1, and -5800 gives about 0.00126.
double db(double hundredths) { return std::pow(10.0, hundredths / 2000.0); }

struct LevelCase {
    const char* name;
    int32_t volume;
    int32_t pan;
    double left;  // expected gain on each side
    double right;
};

// Names the case in test names and in ctest's list, rather than a dump of its bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTest, RendersTheAttenuationAskedFor) {
    const LevelCase& c = GetParam();
    Mixer mixer;
    auto voice = mixer.createVoice(constantSound(44100, 4096, kLevel, kLevel), "constant");
    voice->setVolume(c.volume);
    voice->setPan(c.pan);
    voice->play(true);
    // Frame 500 of a 1000-frame render is read; the tolerance of one covers rounding the mixed
    // value to a 16-bit sample.
    const auto out = render(mixer, 1000);
    EXPECT_NEAR(out.left[500], kLevel * c.left, 1.0);
    EXPECT_NEAR(out.right[500], kLevel * c.right, 1.0);
}

// Values outside the ranges are clamped, so a volume of -30000 acts as -10000, 900 acts as 0, and
// a pan of 25000 acts as 10000. A pan lowers only the opposite side, by its own amount: -5800
// leaves the left at 1.0 and the right at db(-5800), and the volume then multiplies both sides.
INSTANTIATE_TEST_SUITE_P(
    Mixer, LevelTest,
    ::testing::Values(LevelCase{"Full", 0, 0, 1.0, 1.0}, LevelCase{"MinusSixDbIsAboutHalf", -600, 0, 0.5012, 0.5012},
                      LevelCase{"MinusTwentyDb", -2000, 0, 0.1, 0.1},
                      LevelCase{"SilenceIsTrueSilence", -10000, 0, 0.0, 0.0},
                      LevelCase{"BelowSilenceClamps", -30000, 0, 0.0, 0.0},
                      LevelCase{"AboveFullClamps", 900, 0, 1.0, 1.0},
                      LevelCase{"PanLeftAttenuatesRight", 0, -5800, 1.0, db(-5800)},
                      LevelCase{"PanRightAttenuatesLeft", 0, 5800, db(-5800), 1.0},
                      LevelCase{"OneSquareLeft", 0, -200, 1.0, db(-200)}, LevelCase{"LeftOnly", 0, -10000, 1.0, 0.0},
                      LevelCase{"RightOnly", 0, 10000, 0.0, 1.0}, LevelCase{"PanBeyondRangeClamps", 0, 25000, 0.0, 1.0},
                      LevelCase{"VolumeAndPanMultiply", -600, -5800, db(-600), db(-600) * db(-5800)}),
    ::testing::PrintToStringParamName());

// The getters answer with the clamped value, not the one asked for: volume stays within -10000..0,
// pan within -10000..10000, frequency within 100..200000, and a new voice starts at volume 0, pan
// 0 and its recording's own rate.
TEST(MixerLevels, AnsweringWithTheClampedValues) {
    Mixer mixer;
    auto voice = mixer.createVoice(constantSound(22050, 10, 1, 1), "constant");
    EXPECT_EQ(voice->volume(), 0);
    EXPECT_EQ(voice->pan(), 0);
    EXPECT_EQ(voice->frequency(), 22050);
    voice->setVolume(500);
    voice->setPan(-20000);
    voice->setFrequency(10);
    EXPECT_EQ(voice->volume(), 0);
    EXPECT_EQ(voice->pan(), -10000);
    EXPECT_EQ(voice->frequency(), 100);
    voice->setVolume(-20000);
    voice->setPan(20000);
    voice->setFrequency(900000);
    EXPECT_EQ(voice->volume(), -10000);
    EXPECT_EQ(voice->pan(), 10000);
    EXPECT_EQ(voice->frequency(), 200000);
}

TEST(MixerLevels, StereoSourceKeepsItsChannelsAndPanAttenuatesTheOppositeOne) {
    Mixer mixer;
    auto voice = mixer.createVoice(constantSound(44100, 4096, 8000, -12000, 2), "stereo");
    voice->play(true);
    auto out = render(mixer, 100);
    // With no pan, 8000 and -12000 come out unchanged, so each channel is read on its own rather
    // than folded to mono.
    EXPECT_EQ(out.left[50], 8000);
    EXPECT_EQ(out.right[50], -12000);

    auto panned = mixer.createVoice(constantSound(44100, 4096, 8000, -12000, 2), "stereo");
    voice->stop();
    panned->setPan(-5800);
    panned->play(true);
    out = render(mixer, Mixer::kGlideFrames + 100);  // the stopped voice fades out first
    EXPECT_EQ(out.left[Mixer::kGlideFrames + 50], 8000);
    // Pan -5800 leaves the left at 8000 and lowers only the right, by db(-5800), to about -15.1.
    EXPECT_NEAR(out.right[Mixer::kGlideFrames + 50], -12000 * db(-5800), 1.0);
}

TEST(MixerLevels, VoicesAddUpAndLoudSumsBendBelowFullScaleInsteadOfWrapping) {
    Mixer mixer;
    auto a = mixer.createVoice(constantSound(44100, 4096, 1000, 1000), "a");
    auto b = mixer.createVoice(constantSound(44100, 4096, 2500, 2500), "b");
    auto loudUp = mixer.createVoice(constantSound(44100, 4096, 30000, 30000), "up");
    auto loudDown = mixer.createVoice(constantSound(44100, 4096, -30000, -30000), "down");
    a->play(true);
    b->play(true);
    EXPECT_EQ(render(mixer, 10).left[5], 3500);
    loudUp->play(true);
    // 1000 + 2500 + 30000 is 33500, past the knee, so the curve bends it down.
    const int16_t over = render(mixer, 10).left[5];
    EXPECT_GT(over, 30000) << "a sum past the knee is still louder than its loudest part";
    EXPECT_LT(over, 32767) << "and never full scale";
    a->stop();
    b->stop();
    loudUp->stop();
    loudDown->play(true);
    auto twice = mixer.createVoice(constantSound(44100, 4096, -30000, -30000), "down2");
    twice->play(true);
    // Two voices at -30000 sum to -60000; the render runs kGlideFrames past the stops so the three
    // stopped voices have faded before frame kGlideFrames + 5 is read.
    const int16_t under = render(mixer, Mixer::kGlideFrames + 10).left[Mixer::kGlideFrames + 5];
    EXPECT_LT(under, -over) << "twice as loud is louder still";
    EXPECT_GT(under, -32767);
}

// Every sum, however loud, comes out rising with it and below full scale, and a sum up to the
// knee is exactly what it was: one recording at its own level is never bent.
TEST(MixerLevels, TheOutputCurveIsExactBelowTheKneeAndRisesToJustUnderFullScale) {
    // A fresh Mixer per level plays two equal voices, so the sum is 2 * level, from 0 up to 63500
    // in steps of 500, and the output must never fall as it grows.
    int16_t previous = 0;
    for (int16_t level = 0; level < 32000; level += 250) {
        Mixer mixer;
        auto up = mixer.createVoice(constantSound(44100, 64, level, level), "up");
        auto more = mixer.createVoice(constantSound(44100, 64, level, level), "more");
        up->play(true);
        more->play(true);
        const int16_t out = render(mixer, 4).left[2];
        // Sums up to the knee, such as 2 * 13750 = 27500, must come through exactly.
        if (2 * level <= 27852) {
            EXPECT_EQ(out, 2 * level) << level;
        }
        EXPECT_GE(out, previous) << level;
        EXPECT_LT(out, 32767) << level;
        previous = out;
    }
    // The last level is 31750, a sum of 63500.
    EXPECT_GT(previous, 31900) << "the loudest sums come close to full scale";
}

}  // namespace
}  // namespace tinselor
