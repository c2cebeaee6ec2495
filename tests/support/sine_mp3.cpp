#include "support/sine_mp3.h"

#include <lame/lame.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tinselor::testing {
namespace {

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

std::vector<int16_t> sineSamples(const SineMp3& tone) {
    std::vector<int16_t> samples(static_cast<size_t>(tone.frames));
    for (int64_t i = 0; i < tone.frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * tone.hz * static_cast<double>(i) / tone.sampleRate;
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(12000.0 * std::sin(phase)));
    }
    return samples;
}

}  // namespace

void writeSineMp3(const std::string& path, const SineMp3& tone) {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame.get(), tone.sampleRate);
    lame_set_out_samplerate(lame.get(), tone.sampleRate);
    lame_set_num_channels(lame.get(), tone.channels);
    lame_set_mode(lame.get(), tone.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame.get(), 128);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("lame_init_params failed");

    // Both channels carry the same tone; a stereo file only has to prove its layout survives.
    const std::vector<int16_t> mono = sineSamples(tone);
    std::vector<unsigned char> mp3(mono.size() * 5 / 4 + 7200 * 2);
    const int encoded = lame_encode_buffer(lame.get(), mono.data(), mono.data(), static_cast<int>(mono.size()),
                                           mp3.data(), static_cast<int>(mp3.size()));
    if (encoded < 0) throw std::runtime_error("lame_encode_buffer failed");
    const int flushed = lame_encode_flush(lame.get(), mp3.data() + encoded, static_cast<int>(mp3.size()) - encoded);
    if (flushed < 0) throw std::runtime_error("lame_encode_flush failed");
    mp3.resize(static_cast<size_t>(encoded + flushed));

    // The first frame was written as a placeholder; the tag that tells the decoder how much
    // padding to drop is only known now.
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagSize > mp3.size()) throw std::runtime_error("LAME tag larger than the stream");
    std::copy(tag, tag + tagSize, mp3.begin());

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

void claimMpegFrames(const std::string& path, uint32_t mpegFrames) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::vector<char> start(4096);
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    const std::string_view head(start.data(), static_cast<size_t>(file.gcount()));
    // A constant bit rate file calls its tag "Info", a variable one "Xing"; the frame count follows
    // four bytes of flags whose lowest bit says it is there.
    size_t at = head.find("Info");
    if (at == std::string_view::npos) at = head.find("Xing");
    if (at == std::string_view::npos || at + 12 > head.size() || (head[at + 7] & 1) == 0)
        throw std::runtime_error(path + " has no frame count to change");
    const char count[4] = {static_cast<char>(mpegFrames >> 24), static_cast<char>(mpegFrames >> 16),
                           static_cast<char>(mpegFrames >> 8), static_cast<char>(mpegFrames)};
    file.clear();
    file.seekp(static_cast<std::streamoff>(at + 8));
    file.write(count, sizeof count);
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace tinselor::testing
