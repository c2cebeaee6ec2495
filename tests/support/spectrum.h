#pragma once
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tinselor::testing {

// Share of a recording's energy that lies above `hz`, from Hann-windowed spectra of consecutive
// 4096-frame blocks (the window keeps loud low frequencies from leaking into the high band).
inline double energyShareAbove(const std::vector<int16_t>& x, int rate, double hz) {
    constexpr size_t kSize = 4096;
    double above = 0.0, total = 0.0;
    for (size_t start = 0; start + kSize <= x.size(); start += kSize) {
        std::vector<std::complex<double>> bins(kSize);
        for (size_t i = 0; i < kSize; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kSize);
            bins[i] = hann * x[start + i];
        }
        // Iterative radix-2 FFT.
        for (size_t i = 1, j = 0; i < kSize; ++i) {
            size_t bit = kSize >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(bins[i], bins[j]);
        }
        for (size_t len = 2; len <= kSize; len <<= 1) {
            const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
            for (size_t i = 0; i < kSize; i += len) {
                std::complex<double> w = 1.0;
                for (size_t k = 0; k < len / 2; ++k, w *= turn) {
                    const auto odd = w * bins[i + k + len / 2];
                    bins[i + k + len / 2] = bins[i + k] - odd;
                    bins[i + k] += odd;
                }
            }
        }
        for (size_t k = 1; k < kSize / 2; ++k) {
            const double power = std::norm(bins[k]);
            total += power;
            if (static_cast<double>(k) * rate / kSize > hz) above += power;
        }
    }
    return total > 0 ? above / total : 0.0;
}

// Amplitude of one frequency in a recording (Goertzel), as a peak amplitude of a sine.
inline double amplitudeAt(const std::vector<int16_t>& x, int rate, double hz) {
    const double w = 2 * std::numbers::pi * hz / rate;
    std::complex<double> sum = 0.0;
    for (size_t i = 0; i < x.size(); ++i) sum += std::polar(static_cast<double>(x[i]), -w * static_cast<double>(i));
    return 2.0 * std::abs(sum) / static_cast<double>(x.size());
}

}  // namespace tinselor::testing
