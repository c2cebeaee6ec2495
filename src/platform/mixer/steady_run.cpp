#include "platform/mixer/steady_run.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tinselor {

namespace {

constexpr int kFractionBits = 32;
constexpr float kFractionScale = 1.0f / static_cast<float>(uint64_t{1} << kFractionBits);

float fractionOf(uint64_t position) { return static_cast<float>(static_cast<uint32_t>(position)) * kFractionScale; }

const int16_t* frameAt(const SteadyRun& run, uint64_t position) {
    return run.samples + static_cast<int64_t>(position >> kFractionBits) * run.channels;
}

}  // namespace

void mixSteadyRunPortable(const SteadyRun& run, float* mix, int frames) {
    uint64_t position = run.position;
    const int ch = run.channels, ro = run.rightOffset;
    for (int i = 0; i < frames; ++i, position += run.step) {
        const int16_t* here = frameAt(run, position);
        const float fraction = fractionOf(position);
        float left = here[0];
        float right = here[ro];
        left += (here[ch] - left) * fraction;
        right += (here[ch + ro] - right) * fraction;
        const float k = static_cast<float>(i + 1);
        mix[2 * i] += left * (run.gain.left + k * run.glideStep.left);
        mix[2 * i + 1] += right * (run.gain.right + k * run.glideStep.right);
    }
}

#if defined(__SSE2__)
namespace {

// The fractions of four positions a step apart, as 32-bit integers. Only the low 32 bits of a
// position are its fraction, so the vector moves on by adding the step's low bits, wrapping as the
// positions carry into their whole frames.
struct Fractions {
    __m128i bits;
    __m128i advance;

    Fractions(uint64_t position, uint64_t step)
        : bits(_mm_setr_epi32(static_cast<int>(static_cast<uint32_t>(position)),
                              static_cast<int>(static_cast<uint32_t>(position + step)),
                              static_cast<int>(static_cast<uint32_t>(position + 2 * step)),
                              static_cast<int>(static_cast<uint32_t>(position + 3 * step)))),
          advance(_mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(4 * step)))) {}

    // SSE2 converts only signed integers: the top 31 bits go over, which is still 7 bits more than
    // a float holds, so the fraction is off by less than one part in 2^24 of a sample step.
    __m128 asFloats() const {
        return _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(bits, 1)), _mm_set1_ps(2.0f * kFractionScale));
    }
    void next() { bits = _mm_add_epi32(bits, advance); }
};

// The gains of one side for four frames, frame k of the run at gain + (k + 1) * glideStep, moved
// on by four steps at a time; the sums drift from the exact products by a few parts in 2^24 over a
// buffer, far below one step of the 16-bit output.
struct Glide {
    __m128 gain;
    __m128 advance;

    Glide(__m128 start, __m128 step, __m128 firstFrames) : gain(_mm_add_ps(start, _mm_mul_ps(firstFrames, step))),
                                                           advance(_mm_mul_ps(_mm_set1_ps(4.0f), step)) {}
    void next() { gain = _mm_add_ps(gain, advance); }
};

int32_t loadPair(const int16_t* at) {
    int32_t pair;
    std::memcpy(&pair, at, sizeof pair);
    return pair;
}

// Mono: one 32-bit load brings a frame and the next one.
void mixMonoSse2(const SteadyRun& run, float* mix, int frames) {
    uint64_t position = run.position;
    Fractions fractions(run.position, run.step);
    const __m128 firstFrames = _mm_setr_ps(1.0f, 2.0f, 3.0f, 4.0f);
    Glide left(_mm_set1_ps(run.gain.left), _mm_set1_ps(run.glideStep.left), firstFrames);
    Glide right(_mm_set1_ps(run.gain.right), _mm_set1_ps(run.glideStep.right), firstFrames);
    const int16_t* s = run.samples;
    for (int i = 0; i + 4 <= frames; i += 4, fractions.next(), left.next(), right.next()) {
        const uint64_t p0 = position, p1 = p0 + run.step, p2 = p1 + run.step, p3 = p2 + run.step;
        position = p3 + run.step;
        const __m128i pairs = _mm_setr_epi32(loadPair(s + (p0 >> kFractionBits)), loadPair(s + (p1 >> kFractionBits)),
                                             loadPair(s + (p2 >> kFractionBits)), loadPair(s + (p3 >> kFractionBits)));
        const __m128 here = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(pairs, 16), 16));
        const __m128 next = _mm_cvtepi32_ps(_mm_srai_epi32(pairs, 16));
        const __m128 value = _mm_add_ps(here, _mm_mul_ps(_mm_sub_ps(next, here), fractions.asFloats()));
        const __m128 l = _mm_mul_ps(value, left.gain);
        const __m128 r = _mm_mul_ps(value, right.gain);
        float* out = mix + 2 * i;
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_unpacklo_ps(l, r)));
        _mm_storeu_ps(out + 4, _mm_add_ps(_mm_loadu_ps(out + 4), _mm_unpackhi_ps(l, r)));
    }
}

// A stereo frame and the next one, as four 32-bit integers: left, right, next left, next right.
__m128i stereoPairAt(const int16_t* s, uint64_t position) {
    const __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 2 * (position >> kFractionBits)));
    return _mm_srai_epi32(_mm_unpacklo_epi16(raw, raw), 16);
}

// Stereo: two frames per vector, already in the interleaved order of the mix.
void mixStereoSse2(const SteadyRun& run, float* mix, int frames) {
    uint64_t position = run.position;
    Fractions fractions(run.position, run.step);
    const __m128 gain = _mm_setr_ps(run.gain.left, run.gain.right, run.gain.left, run.gain.right);
    const __m128 step = _mm_setr_ps(run.glideStep.left, run.glideStep.right, run.glideStep.left, run.glideStep.right);
    Glide first(gain, step, _mm_setr_ps(1.0f, 1.0f, 2.0f, 2.0f)), second(gain, step, _mm_setr_ps(3.0f, 3.0f, 4.0f, 4.0f));
    const int16_t* s = run.samples;
    for (int i = 0; i + 4 <= frames; i += 4, fractions.next(), first.next(), second.next()) {
        const uint64_t p0 = position, p1 = p0 + run.step, p2 = p1 + run.step, p3 = p2 + run.step;
        position = p3 + run.step;
        const __m128 fraction = fractions.asFloats();
        const __m128i u0 = stereoPairAt(s, p0), u1 = stereoPairAt(s, p1), u2 = stereoPairAt(s, p2),
                      u3 = stereoPairAt(s, p3);
        const __m128 here01 = _mm_cvtepi32_ps(_mm_unpacklo_epi64(u0, u1));
        const __m128 next01 = _mm_cvtepi32_ps(_mm_unpackhi_epi64(u0, u1));
        const __m128 here23 = _mm_cvtepi32_ps(_mm_unpacklo_epi64(u2, u3));
        const __m128 next23 = _mm_cvtepi32_ps(_mm_unpackhi_epi64(u2, u3));
        const __m128 f01 = _mm_unpacklo_ps(fraction, fraction);
        const __m128 f23 = _mm_unpackhi_ps(fraction, fraction);
        const __m128 out01 = _mm_mul_ps(_mm_add_ps(here01, _mm_mul_ps(_mm_sub_ps(next01, here01), f01)), first.gain);
        const __m128 out23 = _mm_mul_ps(_mm_add_ps(here23, _mm_mul_ps(_mm_sub_ps(next23, here23), f23)), second.gain);
        float* out = mix + 2 * i;
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), out01));
        _mm_storeu_ps(out + 4, _mm_add_ps(_mm_loadu_ps(out + 4), out23));
    }
}

}  // namespace

void mixSteadyRunSse2(const SteadyRun& run, float* mix, int frames) {
    const int wide = run.channels <= 2 ? frames / 4 * 4 : 0;
    if (run.channels == 1) mixMonoSse2(run, mix, wide);
    if (run.channels == 2) mixStereoSse2(run, mix, wide);
    if (wide < frames) {
        SteadyRun rest = run;
        rest.position = run.position + static_cast<uint64_t>(wide) * run.step;
        rest.gain = {run.gain.left + static_cast<float>(wide) * run.glideStep.left,
                     run.gain.right + static_cast<float>(wide) * run.glideStep.right};
        mixSteadyRunPortable(rest, mix + 2 * wide, frames - wide);
    }
}
#endif

}  // namespace tinselor
