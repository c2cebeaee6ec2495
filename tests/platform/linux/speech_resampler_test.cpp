#include "platform/linux/speech_resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "support/spectrum.h"

namespace tinselor {
namespace {

using testing::amplitudeAt;

std::vector<int16_t> sine(int rate, double hz, int frames, double amplitude = 12000.0) {
    std::vector<int16_t> x;
    for (int i = 0; i < frames; ++i) {
        x.push_back(static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate))));
    }
    return x;
}

// The middle of a recording, where the filter has settled (its ends ramp in and out).
std::vector<int16_t> middle(const std::vector<int16_t>& x) {
    return {x.begin() + static_cast<std::ptrdiff_t>(x.size() / 4), x.end() - static_cast<std::ptrdiff_t>(x.size() / 4)};
}

struct Case {
    int fromRate;
    int toRate;
    double hz;
    double image;  // where naive stepping through the input would mirror the tone
};

// espeak-ng speaks at 22050 Hz; other builds of it and other engines at 16000.
class SpeechResamplerTest : public ::testing::TestWithParam<Case> {};

TEST_P(SpeechResamplerTest, KeepsLengthPitchAndLevelAndLeavesNoImage) {
    const Case c = GetParam();
    const std::vector<int16_t> in = sine(c.fromRate, c.hz, c.fromRate);  // one second
    const std::vector<int16_t> out = resampleSpeech(in, c.fromRate, c.toRate);

    EXPECT_NEAR(static_cast<double>(out.size()), c.toRate, 4.0);
    const std::vector<int16_t> settled = middle(out);
    EXPECT_NEAR(amplitudeAt(settled, c.toRate, c.hz), 12000.0, 12000.0 * 0.02);
    // More than 60 dB down, where the mixer's own stepping leaves it about 20 dB down.
    EXPECT_LT(amplitudeAt(settled, c.toRate, c.image), 12.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, SpeechResamplerTest,
                         ::testing::Values(Case{22050, 44100, 440.0, 22050.0 - 440.0},
                                           Case{22050, 44100, 8000.0, 22050.0 - 8000.0},
                                           Case{16000, 44100, 6000.0, 16000.0 - 6000.0}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "from" + std::to_string(info.param.fromRate) + "_to" +
                                    std::to_string(info.param.toRate) + "_tone" +
                                    std::to_string(static_cast<int>(info.param.hz));
                         });

TEST(SpeechResampler, LeavesARecordingAtTheRightRateAsItIs) {
    const std::vector<int16_t> in = sine(44100, 1000.0, 4410);
    EXPECT_EQ(resampleSpeech(in, 44100, 44100), in);
}

TEST(SpeechResampler, NothingOrAnImpossibleRateGivesNothing) {
    EXPECT_TRUE(resampleSpeech({}, 22050, 44100).empty());
    EXPECT_TRUE(resampleSpeech(sine(22050, 440.0, 100), 0, 44100).empty());
}

TEST(SpeechResampler, AFullScalePeakSaturatesInsteadOfWrapping) {
    // A square wave at full scale: the filter's ripple overshoots it just after each edge.
    constexpr int kHalfPeriod = 50;
    std::vector<int16_t> in;
    for (int i = 0; i < 22050; ++i) in.push_back((i / kHalfPeriod) % 2 ? -32768 : 32767);
    const std::vector<int16_t> out = resampleSpeech(in, 22050, 44100);

    // Away from the edges every sample keeps the side of its half-wave; a wrapped overshoot lands
    // on the other side.
    for (size_t j = 0; j < out.size(); ++j) {
        const double t = static_cast<double>(j) / 2;  // in input frames
        const double fromEdge = std::fmod(t, kHalfPeriod);
        if (fromEdge < 1.0 || fromEdge > kHalfPeriod - 1.0) continue;
        const bool high = static_cast<int>(t / kHalfPeriod) % 2 == 0;
        ASSERT_EQ(out[j] > 16000, high) << "at " << j << ": " << out[j];
        ASSERT_EQ(out[j] < -16000, !high) << "at " << j << ": " << out[j];
    }
}

}  // namespace
}  // namespace tinselor
