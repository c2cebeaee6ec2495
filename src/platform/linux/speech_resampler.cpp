#include "platform/linux/speech_resampler.h"

#include <samplerate.h>

#include <cmath>

namespace tinselor {

std::vector<int16_t> resampleSpeech(const std::vector<int16_t>& samples, int fromRate, int toRate) {
    if (samples.empty() || fromRate <= 0 || toRate <= 0) return {};
    if (fromRate == toRate) return samples;
    const double ratio = static_cast<double>(toRate) / fromRate;
    std::vector<float> in(samples.size());
    src_short_to_float_array(samples.data(), in.data(), static_cast<int>(samples.size()));
    // A few frames of slack: the converter may round its last frame up.
    std::vector<float> out(static_cast<size_t>(std::ceil(static_cast<double>(samples.size()) * ratio)) + 16);

    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = static_cast<long>(in.size());
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size());
    data.src_ratio = ratio;
    data.end_of_input = 1;
    // Medium quality passes 90% of the band with about 97 dB of stop-band rejection: cleaner than
    // the voice itself, and a sentence converts in a millisecond or two.
    if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0) return {};

    std::vector<int16_t> result(static_cast<size_t>(data.output_frames_gen));
    // Saturates rather than wraps where the filter's ripple overshoots a full-scale peak.
    src_float_to_short_array(out.data(), result.data(), static_cast<int>(result.size()));
    return result;
}

}  // namespace tinselor
