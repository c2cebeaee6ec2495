#pragma once
#include <cstdint>
#include <string>

namespace tinselor::testing {

// Encodes a sine tone with LAME and writes it as an MP3, with the encoder-delay tag, so the
// decoder can give back exactly the frames that went in.
struct SineMp3 {
    int sampleRate = 44100;
    int channels = 1;
    int64_t frames = 44100;
    double hz = 440.0;
};

// Throws std::runtime_error when the encoder or the file fails.
void writeSineMp3(const std::string& path, const SineMp3& tone);

// Makes the encoder's tag of a file written by writeSineMp3 claim `mpegFrames` frames of 1152 or
// 576 samples, whatever the file holds: a song whose tag lies.
void claimMpegFrames(const std::string& path, uint32_t mpegFrames);

}  // namespace tinselor::testing
