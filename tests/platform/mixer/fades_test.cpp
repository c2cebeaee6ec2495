#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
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

constexpr double kAmplitude = 27000.0;  // loud, yet below where the output bends peaks
constexpr double kToneHz = 441.0;  // a period of exactly 100 frames
constexpr int kToneFrames = 44100;
// The last frame rendered before the cut is near a crest of the sine, where a cut would jump most.
constexpr int kCutAt = 1025;

// A second of loud sine followed by a second of silence.
std::shared_ptr<const PcmSound> toneThenSilence() {
    auto sound = std::make_shared<PcmSound>(*sineSound(44100, kToneHz, kToneFrames, kAmplitude));
    sound->samples.resize(2 * kToneFrames, 0);
    return sound;
}

// The steepest step the sine makes on its own, plus what a linear glide of the whole amplitude
// adds per frame and a little rounding.
constexpr double kSmoothStep =
    kAmplitude * 2 * std::numbers::pi * kToneHz / 44100 + kAmplitude / Mixer::kGlideFrames + 2;

bool silentFrom(const std::vector<int16_t>& x, int frame) {
    return std::all_of(x.begin() + frame, x.end(), [](int16_t s) { return s == 0; });
}

struct CutCase {
    const char* name;
    std::function<void(std::unique_ptr<Voice>&)> cut;
};

// Names the case in test names and in ctest's list, rather than a dump of its bytes.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class MixerCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(MixerCut, FadesOutWithoutAClickAndIsSilentAfterOneGlide) {
    int ended = 0;
    Mixer mixer([&] { ++ended; });
    auto voice = mixer.createVoice(toneThenSilence(), "tone");
    voice->play(true);
    Rendered out = render(mixer, kCutAt);
    ASSERT_GT(std::abs(out.left.back()), 0.99 * kAmplitude);
    GetParam().cut(voice);
    append(out, render(mixer, 1000));
    EXPECT_LE(largestStep(out.left), kSmoothStep);
    EXPECT_LE(largestStep(out.right), kSmoothStep);
    EXPECT_TRUE(silentFrom(out.left, kCutAt + Mixer::kGlideFrames));
    EXPECT_TRUE(silentFrom(out.right, kCutAt + Mixer::kGlideFrames));
    EXPECT_EQ(ended, 0);
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerCut,
                         ::testing::Values(CutCase{"Stop", [](std::unique_ptr<Voice>& v) { v->stop(); }},
                                           CutCase{"Destroy", [](std::unique_ptr<Voice>& v) { v.reset(); }},
                                           CutCase{"SeekIntoSilence",
                                                   [](std::unique_ptr<Voice>& v) {
                                                       v->setPositionFrames(kToneFrames + 500);
                                                   }},
                                           CutCase{"QuietThenStop",
                                                   [](std::unique_ptr<Voice>& v) {
                                                       v->setVolume(-3000);
                                                       v->stop();
                                                   }}),
                         ::testing::PrintToStringParamName());

TEST(MixerFade, StopChangesTheStateAtOnceWhileOnlyTheSoundFades) {
    int ended = 0;
    Mixer mixer([&] { ++ended; });
    auto voice = mixer.createVoice(sineSound(44100, kToneHz, 1000, kAmplitude), "tone");
    voice->play(false);
    render(mixer, 950);
    voice->stop();
    EXPECT_FALSE(voice->playing());
    EXPECT_EQ(voice->positionFrames(), 950);
    // The fading sound crosses the end of the recording: that is no end of the voice.
    render(mixer, 500);
    EXPECT_EQ(voice->positionFrames(), 950);
    EXPECT_EQ(ended, 0);
    voice->play(false);
    render(mixer, 100);
    EXPECT_EQ(ended, 1);
}

// Frames [from, from + frames) of a voice that was never interrupted.
Rendered uninterrupted(int64_t from, int frames) {
    Mixer mixer;
    auto voice = mixer.createVoice(toneThenSilence(), "tone");
    voice->setPositionFrames(from);
    voice->play(true);
    render(mixer, Mixer::kGlideFrames);
    return render(mixer, frames);
}

TEST(MixerFade, SeekWithinTheSoundCrossfadesToTheNewPlace) {
    Mixer mixer;
    auto voice = mixer.createVoice(toneThenSilence(), "tone");
    voice->play(true);
    Rendered out = render(mixer, kCutAt);
    constexpr int64_t kTarget = 5050;  // half a period away: the new place is at the opposite crest
    voice->setPositionFrames(kTarget);
    EXPECT_EQ(voice->positionFrames(), kTarget);
    append(out, render(mixer, 1000));
    EXPECT_LE(largestStep(out.left), kSmoothStep);
    const Rendered after(uninterrupted(kTarget, 1000 - Mixer::kGlideFrames));
    EXPECT_EQ(std::vector<int16_t>(out.left.begin() + kCutAt + Mixer::kGlideFrames, out.left.end()), after.left);
}

TEST(MixerFade, StopAndPlayAtOnceSoundsAsIfNeverStopped) {
    Mixer mixer;
    auto voice = mixer.createVoice(toneThenSilence(), "tone");
    voice->play(true);
    render(mixer, kCutAt);
    voice->stop();
    voice->play(true);
    const Rendered out = render(mixer, 300);
    Mixer reference;
    auto steady = reference.createVoice(toneThenSilence(), "tone");
    steady->play(true);
    render(reference, kCutAt);
    const Rendered expected = render(reference, 300);
    for (int i = 0; i < 300; ++i) ASSERT_NEAR(out.left[i], expected.left[i], 1) << "frame " << i;
}

TEST(MixerFade, DestroyedVoiceFadesFromTheMixersCopyAndTheGameThreadFreesIt) {
    Mixer mixer;
    std::weak_ptr<const PcmSound> recording;
    std::unique_ptr<Voice> voice;
    {
        auto sound = toneThenSilence();
        recording = sound;
        voice = mixer.createVoice(std::move(sound), "tone");
    }
    voice->play(true);
    render(mixer, kCutAt);
    voice.reset();
    EXPECT_GT(testing::peak(render(mixer, 64).left), 0);
    render(mixer, 1000);
    // The fade is over, but the audio thread lets nothing go; the game thread's next call does.
    EXPECT_FALSE(recording.expired());
    auto next = mixer.createVoice(nullptr, "next");
    EXPECT_TRUE(recording.expired());
}

}  // namespace
}  // namespace tinselor
