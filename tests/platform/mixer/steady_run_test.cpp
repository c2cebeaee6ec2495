/*
 * Holds the steady-run mixing kernels to a frame-by-frame reference. Two Scenes built from the
 * same seed get the same random changes before each block; one is mixed with referenceMixVoice,
 * the other with mixVoice and the kernel under test. Over 400 blocks of 1 to 300 frames each
 * sample must stay within one of the reference, and every voice's position and end flag must match
 * exactly. The portable kernel is always tested, the SSE2 one only where the compiler targets
 * SSE2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/mixer/levels.h"
#include "platform/mixer/steady_run.h"
#include "platform/mixer/voice_state.h"

namespace tinselor {
namespace {

// The mixer as it was before steady runs were split out: every frame checks the seam, the end
// and the glide. Kept here as the reference the faster mixer must match.
bool referenceMixVoice(VoiceState& v, float* mix, int frames) {
    // Positions are fixed point with kFractionBits bits of fraction: the mask keeps the fraction
    // and the scale turns it into a float in [0, 1).
    constexpr uint64_t kFractionMask = (uint64_t{1} << VoiceState::kFractionBits) - 1;
    constexpr float kFractionScale = 1.0f / static_cast<float>(uint64_t{1} << VoiceState::kFractionBits);
    // An empty recording mixes nothing: played once, it ends at once; looping, it stays playing.
    if (v.frames == 0) {
        const bool ended = !v.looping;
        if (ended) v.playing = false;
        return ended;
    }
    const uint64_t end = static_cast<uint64_t>(v.frames) << VoiceState::kFractionBits;
    const int16_t* s = v.samples;
    const int ch = v.channels;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= end) {
            if (!v.looping) {
                v.playing = false;
                v.position = 0;
                return true;
            }
            // Modulo rather than subtraction keeps a step longer than the whole loop, as with the
            // one-frame loop, inside the recording.
            v.position %= end;
        }
        const int64_t index = static_cast<int64_t>(v.position >> VoiceState::kFractionBits);
        const float fraction = static_cast<float>(v.position & kFractionMask) * kFractionScale;
        const int16_t* here = s + index * ch;
        float left = here[0];
        float right = here[v.rightOffset];
        // The frame to interpolate toward is the next one, the loop's first frame at the seam, or
        // none past the last frame of a one-shot, where the sample tapers toward zero by the
        // fraction.
        const int16_t* next = index + 1 < v.frames ? here + ch : (v.looping ? s : nullptr);
        if (next) {
            left += (next[0] - left) * fraction;
            right += (next[v.rightOffset] - right) * fraction;
        } else {
            left -= left * fraction;
            right -= right * fraction;
        }
        if (v.rampLeft > 0) {
            // The last ramp frame sets the gain to the target exactly, so the float steps never
            // leave it short or past.
            if (--v.rampLeft == 0) {
                v.gain = v.target;
            } else {
                v.gain.left += v.rampStep.left;
                v.gain.right += v.rampStep.right;
            }
        }
        mix[2 * i] += left * v.gain.left;
        mix[2 * i + 1] += right * v.gain.right;
        v.position += v.step;
    }
    // A one-shot whose position reaches the end after the block's last frame ends in this block,
    // not at the start of the next.
    if (!v.looping && v.position >= end) {
        v.playing = false;
        v.position = 0;
        return true;
    }
    return false;
}

std::shared_ptr<const PcmSound> noise(std::mt19937& random, int rate, int channels, int frames) {
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = rate;
    sound->channels = channels;
    std::uniform_int_distribution<int> sample(-12000, 12000);
    // Interleaved, frames * channels samples spread evenly over -12000..12000, so the same
    // generator state gives the same recording.
    for (int i = 0; i < frames * channels; ++i) sound->samples.push_back(static_cast<int16_t>(sample(random)));
    return sound;
}

struct SceneVoice {
    int32_t rate;
    int channels;
    int frames;
    bool loop;
    int64_t startFrame;  // a start mid-recording fades in
};

// Long loops and short ones (shorter than four frames, and one a single frame), mono and stereo,
// played once and restarted, sped far up and slowed far down: every seam, end, taper and glide
// falls somewhere inside a block. Voices at a whole multiple of the output rate keep it, so their
// positions land exactly on the last frame and on the seam.
const SceneVoice kScene[] = {
    {22050, 1, 1000, true, 0}, {48000, 2, 3001, true, 0}, {44100, 1, 700, false, 0},   {30000, 2, 3, true, 0},
    {44100, 1, 1, true, 0},    {200000, 1, 97, true, 0},  {11025, 2, 500, false, 250}, {100, 1, 40, true, 5},
    {88200, 2, 51, true, 0},   {44100, 1, 37, true, 0},
};

bool keepsItsRate(const SceneVoice& voice) { return voice.rate % 44100 == 0; }

class Scene {
public:
    explicit Scene(unsigned seed) {
        std::mt19937 random(seed);
        // Voices draw their noise in kScene order from one generator, so two Scenes with the same
        // seed start identical.
        for (const SceneVoice& s : kScene) {
            VoiceState v(noise(random, s.rate, s.channels, s.frames));
            v.setRate(s.rate, 44100);
            v.setTarget(stereoGain(-300, 0));
            v.setPositionFrames(s.startFrame);
            v.start(s.loop);
            voices_.push_back(std::move(v));
        }
    }

    // Mixes one block with `mixVoice` after the same changes the game makes between blocks:
    // rates, levels and pans, and a voice played once started again when it ended.
    template <class MixVoice>
    std::vector<int16_t> block(std::mt19937& random, int frames, MixVoice&& mixVoice) {
        for (size_t i = 0; i < voices_.size(); ++i) {
            VoiceState& v = voices_[i];
            // Each voice draws in the same order and the playing state never decides a draw, so
            // generators seeded alike keep both scenes in step. A new rate lies in [rate/2,
            // 3*rate/2): for 22050 it is 11025 to 33074.
            if (random() % 3 == 0 && !keepsItsRate(kScene[i]))
                v.setRate(kScene[i].rate / 2 + static_cast<int32_t>(random() % kScene[i].rate), 44100);
            if (random() % 2 == 0)
                v.setTarget(
                    stereoGain(-static_cast<int32_t>(random() % 4000), static_cast<int32_t>(random() % 20001) - 10000));
            // A one-shot that ended in the previous block starts again before this one is mixed.
            if (!v.playing) v.start(kScene[i].loop);
        }
        std::vector<float> mix(2 * static_cast<size_t>(frames), 0.0f);
        ended_.clear();
        // Voices not playing are skipped and recorded as not ended.
        for (VoiceState& v : voices_) ended_.push_back(v.playing && mixVoice(v, mix.data(), frames));
        std::vector<int16_t> out;
        for (float sample : mix)
            out.push_back(static_cast<int16_t>(std::lrint(std::clamp(sample, -32768.0f, 32767.0f))));
        return out;
    }

    std::vector<int64_t> positions() const {
        std::vector<int64_t> at;
        for (const VoiceState& v : voices_) at.push_back(static_cast<int64_t>(v.position));
        return at;
    }
    const std::vector<bool>& ended() const { return ended_; }

private:
    std::vector<VoiceState> voices_;
    std::vector<bool> ended_;
};

struct Kernel {
    const char* name;
    SteadyRunMixer mix;
};

void PrintTo(const Kernel& kernel, std::ostream* os) { *os << kernel.name; }

class SteadyRunMatchesTheFrameByFrameMixer : public ::testing::TestWithParam<Kernel> {};

TEST_P(SteadyRunMatchesTheFrameByFrameMixer, OnAFixedSceneWithinOneStep) {
    Scene reference(11), faster(11);
    std::mt19937 changesForReference(5), changesForFaster(5), sizes(9);
    int largestDifference = 0;
    for (int blockNumber = 0; blockNumber < 400; ++blockNumber) {
        const int frames = 1 + static_cast<int>(sizes() % 300);
        const std::vector<int16_t> expected = reference.block(changesForReference, frames, referenceMixVoice);
        const std::vector<int16_t> got = faster.block(changesForFaster, frames, [](VoiceState& v, float* mix, int n) {
            return mixVoice(v, mix, n, GetParam().mix);
        });
        for (size_t i = 0; i < expected.size(); ++i)
            largestDifference = std::max(largestDifference, std::abs(expected[i] - got[i]));
        // The difference is a running maximum, so the check fails at the first block where any
        // sample is off by more than one.
        ASSERT_LE(largestDifference, 1) << "block " << blockNumber;
        // Positions are compared as raw fixed-point values, so even a fraction of drift fails.
        ASSERT_EQ(faster.positions(), reference.positions()) << "block " << blockNumber;
        ASSERT_EQ(faster.ended(), reference.ended()) << "block " << blockNumber;
    }
}

INSTANTIATE_TEST_SUITE_P(Mixer, SteadyRunMatchesTheFrameByFrameMixer,
                         ::testing::Values(Kernel{"Portable", mixSteadyRunPortable}
#if defined(__SSE2__)
                                           ,
                                           Kernel{"Sse2", mixSteadyRunSse2}
#endif
                                           ),
                         [](const ::testing::TestParamInfo<Kernel>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tinselor
