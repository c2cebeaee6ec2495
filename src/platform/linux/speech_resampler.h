#pragma once
#include <cstdint>
#include <vector>

namespace tinselor {

// Converts a mono voice recording to another sample rate through a steep low-pass filter (SoX's
// resampler). Letting the mixer step through a 22 kHz voice at 44.1 kHz instead would mirror its
// consonants above 11 kHz, a faint sizzle over every word. Keeps length and level; an empty input
// or an impossible rate gives an empty result.
std::vector<int16_t> resampleSpeech(const std::vector<int16_t>& samples, int fromRate, int toRate);

}  // namespace tinselor
