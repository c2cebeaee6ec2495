/*
 * Test helpers that build recordings whose samples are known in advance, split the mixer's
 * interleaved stereo render into one vector per channel, and measure the result: peak, largest
 * step between neighbouring samples, and pitch counted from zero crossings.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/mixer/mixer.h"
#include "platform/pcm_sound.h"

namespace tinselor::testing {

// Mono, with sample i at round(amplitude * sin(2π hz i / rate)); 441 Hz at rate 44100 over 100
// frames is exactly one period.
inline std::shared_ptr<const PcmSound> sineSound(int rate, double hz, int frames, double amplitude = 16000.0) {
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = rate;
    sound->channels = 1;
    for (int i = 0; i < frames; ++i) {
        sound->samples.push_back(
            static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate))));
    }
    return sound;
}

// Every frame holds the same value on each channel, so a rendered sample is value x gain exactly.
inline std::shared_ptr<const PcmSound> constantSound(int rate, int frames, int16_t left, int16_t right,
                                                     int channels = 1) {
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = rate;
    sound->channels = channels;
    for (int i = 0; i < frames; ++i) {
        sound->samples.push_back(left);
        // A mono recording stores only the left value; the right is pushed, interleaved after the
        // left, only for two channels.
        if (channels == 2) sound->samples.push_back(right);
    }
    return sound;
}

// Frame i holds the value i (mono), which makes positions readable in the output.
inline std::shared_ptr<const PcmSound> rampSound(int rate, int frames) {
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = rate;
    for (int i = 0; i < frames; ++i) sound->samples.push_back(static_cast<int16_t>(i));
    return sound;
}

struct Rendered {
    std::vector<int16_t> left;
    std::vector<int16_t> right;
};

// The mixer writes frames as left, right pairs into a buffer of 2 * frames samples.
inline Rendered render(Mixer& mixer, int frames) {
    std::vector<int16_t> stereo(2 * static_cast<size_t>(frames));
    mixer.render(stereo.data(), frames);
    Rendered out;
    for (int i = 0; i < frames; ++i) {
        out.left.push_back(stereo[2 * i]);
        out.right.push_back(stereo[2 * i + 1]);
    }
    return out;
}

inline void append(Rendered& to, const Rendered& more) {
    to.left.insert(to.left.end(), more.left.begin(), more.left.end());
    to.right.insert(to.right.end(), more.right.begin(), more.right.end());
}

inline int peak(const std::vector<int16_t>& x) {
    int top = 0;
    for (int16_t s : x) top = std::max(top, std::abs(static_cast<int>(s)));
    return top;
}

inline int largestStep(const std::vector<int16_t>& x) {
    int step = 0;
    // Subtraction is done in int, so a swing from -32768 to 32767 counts as 65535 instead of
    // wrapping; fewer than two samples give 0.
    for (size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
    return step;
}

// Upward zero crossings per second: the frequency of a rendered sine.
inline double measuredHz(const std::vector<int16_t>& x, int rate) {
    int crossings = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1] < 0 && x[i] >= 0) ++crossings;
    }
    // Crossings per sample scaled to per second: 441 crossings over 44100 samples at rate 44100
    // give 441 Hz.
    return crossings * static_cast<double>(rate) / static_cast<double>(x.size());
}

}  // namespace tinselor::testing
