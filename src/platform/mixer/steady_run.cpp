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

// The fraction of four 32.32 positions as floats, rounded once as the scalar conversion rounds:
// SSE2 converts only signed integers, so the 32 bits go over as two exact 16-bit halves.
__m128 fractionsOf(uint64_t p0, uint64_t p1, uint64_t p2, uint64_t p3) {
    const __m128i bits =
        _mm_setr_epi32(static_cast<int>(static_cast<uint32_t>(p0)), static_cast<int>(static_cast<uint32_t>(p1)),
                       static_cast<int>(static_cast<uint32_t>(p2)), static_cast<int>(static_cast<uint32_t>(p3)));
    const __m128 high = _mm_cvtepi32_ps(_mm_srli_epi32(bits, 16));
    const __m128 low = _mm_cvtepi32_ps(_mm_and_si128(bits, _mm_set1_epi32(0xFFFF)));
    const __m128 whole = _mm_add_ps(_mm_mul_ps(high, _mm_set1_ps(65536.0f)), low);
    return _mm_mul_ps(whole, _mm_set1_ps(kFractionScale));
}

int32_t loadPair(const int16_t* at) {
    int32_t pair;
    std::memcpy(&pair, at, sizeof pair);
    return pair;
}

// Mono: one 32-bit load brings a frame and the next one.
void mixMonoSse2(const SteadyRun& run, float* mix, int frames) {
    uint64_t position = run.position;
    const __m128 gainLeft = _mm_set1_ps(run.gain.left), stepLeft = _mm_set1_ps(run.glideStep.left);
    const __m128 gainRight = _mm_set1_ps(run.gain.right), stepRight = _mm_set1_ps(run.glideStep.right);
    const int16_t* s = run.samples;
    __m128 k = _mm_setr_ps(1.0f, 2.0f, 3.0f, 4.0f);
    for (int i = 0; i + 4 <= frames; i += 4, k = _mm_add_ps(k, _mm_set1_ps(4.0f))) {
        const uint64_t p0 = position, p1 = p0 + run.step, p2 = p1 + run.step, p3 = p2 + run.step;
        position = p3 + run.step;
        const __m128i pairs = _mm_setr_epi32(loadPair(s + (p0 >> kFractionBits)), loadPair(s + (p1 >> kFractionBits)),
                                             loadPair(s + (p2 >> kFractionBits)), loadPair(s + (p3 >> kFractionBits)));
        const __m128 here = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(pairs, 16), 16));
        const __m128 next = _mm_cvtepi32_ps(_mm_srai_epi32(pairs, 16));
        const __m128 value = _mm_add_ps(here, _mm_mul_ps(_mm_sub_ps(next, here), fractionsOf(p0, p1, p2, p3)));
        const __m128 left = _mm_mul_ps(value, _mm_add_ps(gainLeft, _mm_mul_ps(k, stepLeft)));
        const __m128 right = _mm_mul_ps(value, _mm_add_ps(gainRight, _mm_mul_ps(k, stepRight)));
        float* out = mix + 2 * i;
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_unpacklo_ps(left, right)));
        _mm_storeu_ps(out + 4, _mm_add_ps(_mm_loadu_ps(out + 4), _mm_unpackhi_ps(left, right)));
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
    const __m128 gain = _mm_setr_ps(run.gain.left, run.gain.right, run.gain.left, run.gain.right);
    const __m128 step = _mm_setr_ps(run.glideStep.left, run.glideStep.right, run.glideStep.left, run.glideStep.right);
    const int16_t* s = run.samples;
    __m128 k01 = _mm_setr_ps(1.0f, 1.0f, 2.0f, 2.0f), k23 = _mm_setr_ps(3.0f, 3.0f, 4.0f, 4.0f);
    for (int i = 0; i + 4 <= frames;
         i += 4, k01 = _mm_add_ps(k01, _mm_set1_ps(4.0f)), k23 = _mm_add_ps(k23, _mm_set1_ps(4.0f))) {
        const uint64_t p0 = position, p1 = p0 + run.step, p2 = p1 + run.step, p3 = p2 + run.step;
        position = p3 + run.step;
        const __m128 fraction = fractionsOf(p0, p1, p2, p3);
        const __m128i u0 = stereoPairAt(s, p0), u1 = stereoPairAt(s, p1), u2 = stereoPairAt(s, p2),
                      u3 = stereoPairAt(s, p3);
        const __m128 here01 = _mm_cvtepi32_ps(_mm_unpacklo_epi64(u0, u1));
        const __m128 next01 = _mm_cvtepi32_ps(_mm_unpackhi_epi64(u0, u1));
        const __m128 here23 = _mm_cvtepi32_ps(_mm_unpacklo_epi64(u2, u3));
        const __m128 next23 = _mm_cvtepi32_ps(_mm_unpackhi_epi64(u2, u3));
        const __m128 f01 = _mm_unpacklo_ps(fraction, fraction);
        const __m128 f23 = _mm_unpackhi_ps(fraction, fraction);
        const __m128 gain01 = _mm_add_ps(gain, _mm_mul_ps(k01, step)), gain23 = _mm_add_ps(gain, _mm_mul_ps(k23, step));
        const __m128 out01 = _mm_mul_ps(_mm_add_ps(here01, _mm_mul_ps(_mm_sub_ps(next01, here01), f01)), gain01);
        const __m128 out23 = _mm_mul_ps(_mm_add_ps(here23, _mm_mul_ps(_mm_sub_ps(next23, here23), f23)), gain23);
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
