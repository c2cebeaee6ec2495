/*
 * Builds WAV files byte by byte for the reader and decoder tests. WavShape describes one file, and
 * wavBytes lays it out as a RIFF header, an optional LIST chunk, a fmt chunk and a data chunk, all
 * little-endian. goodCases and damagedCases list the layouts to run through, and each damaged case
 * pairs its bytes with an error number and reason.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tinselor::testing {

// WAV files written by hand, good and damaged, for the tests of the file reader and the decoder.
using Bytes = std::vector<unsigned char>;

// Low byte first, so put16(b, 0x1234) appends 0x34 and then 0x12; bits above the lowest sixteen
// are dropped.
inline void put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

// Low half first, which gives four little-endian bytes.
inline void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// Copies exactly four characters with no length check, so the tag needs at least four.
inline void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}

struct WavShape {
    uint16_t formatTag = 1;  // 1 PCM, 3 float, 0x11 IMA ADPCM
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    Bytes data = {};
    int64_t claimedDataBytes = -1;  // what the header says; -1 for the true size
    bool listChunkFirst = false;    // an extra chunk before the data, as many editors write
    uint16_t blockAlign = 0;        // 0 for what PCM needs
    Bytes fmtExtra = {};            // what compressed formats add to the fmt chunk
};

// The size field counts only what follows it: the body, including its WAVE tag.
inline Bytes riffFile(const Bytes& body) {
    Bytes file;
    putTag(file, "RIFF");
    put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Written by hand rather than with a library, so the broken files are exactly as broken as asked.
inline Bytes wavBytes(const WavShape& s) {
    Bytes body;
    putTag(body, "WAVE");
    if (s.listChunkFirst) {
        putTag(body, "LIST");
        // The chunk declares 5 bytes (INFO plus one 'x'), which is odd, so a pad byte follows that
        // the size leaves out.
        put32(body, 5);
        putTag(body, "INFO");
        body.push_back('x');
        body.push_back(0);  // pad byte of an odd chunk
    }
    putTag(body, "fmt ");
    put32(body, static_cast<uint32_t>(16 + s.fmtExtra.size()));
    put16(body, s.formatTag);
    put16(body, s.channels);
    put32(body, s.rate);
    // When blockAlign is zero, bits are rounded up to whole bytes and multiplied by channels:
    // stereo 16-bit gives 4, and mono 4-bit gives 1.
    const uint16_t block = s.blockAlign ? s.blockAlign : static_cast<uint16_t>(s.channels * ((s.bits + 7) / 8));
    // Byte rate is the sample rate times the block, for example 44100 × 2 = 88200 for mono 16-bit.
    put32(body, s.rate * block);
    put16(body, block);
    put16(body, s.bits);
    body.insert(body.end(), s.fmtExtra.begin(), s.fmtExtra.end());
    putTag(body, "data");
    put32(body,
          s.claimedDataBytes >= 0 ? static_cast<uint32_t>(s.claimedDataBytes) : static_cast<uint32_t>(s.data.size()));
    body.insert(body.end(), s.data.begin(), s.data.end());
    return riffFile(body);
}

inline Bytes samples16(const std::vector<int16_t>& values) {
    Bytes b;
    for (int16_t v : values) put16(b, static_cast<uint16_t>(v));
    return b;
}

inline Bytes countingBytes(size_t n) {
    Bytes b;
    // Byte i is i*7 modulo 256, so the data varies but is the same on every run.
    for (size_t i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(i * 7));
    return b;
}

struct GoodCase {
    const char* name;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    int frames;
    bool listChunkFirst = false;
};

inline std::vector<GoodCase> goodCases() {
    return {GoodCase{"Mono8At11025", 1, 11025, 8, 1001}, GoodCase{"Stereo8At22050", 2, 22050, 8, 500},
            GoodCase{"Mono16At44100", 1, 44100, 16, 4410}, GoodCase{"Stereo16At48000", 2, 48000, 16, 333},
            GoodCase{"Mono16At8000AfterAListChunk", 1, 8000, 16, 7, true}};
}

struct DamagedCase {
    const char* name;
    Bytes bytes;
    int errorNumber;
    const char* reason;
};

// The default shape is mono 16-bit PCM at 44100 Hz, holding n counting bytes.
inline WavShape pcm16(size_t dataBytes) {
    WavShape shape;
    shape.data = countingBytes(dataBytes);
    return shape;
}

inline std::vector<DamagedCase> damagedCases() {
    WavShape truncated = pcm16(200);
    // The header claims 4000 data bytes, but only 200 follow.
    truncated.claimedDataBytes = 4000;
    WavShape floats = pcm16(400);
    floats.formatTag = 3;
    floats.bits = 32;
    WavShape deep = pcm16(300);
    deep.bits = 24;
    WavShape wide = pcm16(300);
    wide.bits = 32;
    WavShape adpcm = pcm16(256);
    adpcm.formatTag = 0x11;
    adpcm.bits = 4;
    adpcm.blockAlign = 256;
    adpcm.fmtExtra = {2, 0, 0xf9, 0x01};  // two more bytes: 505 frames per block
    WavShape threeChannels = pcm16(600);
    threeChannels.channels = 3;
    // The fmt chunk's header starts at byte 12 and its 16-byte body runs from byte 20 to 36, so a
    // 30-byte prefix stops partway through it.
    const Bytes good = wavBytes(pcm16(200));
    Bytes garbage;
    for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<unsigned char>(i * 31 + 5));
    Bytes riffNotWave = good;
    // Byte 8 is the first letter of WAVE, so this keeps a valid RIFF header but changes the form
    // type.
    riffNotWave[8] = 'A';
    return {
        {"Truncated", wavBytes(truncated), 62, "truncated"},
        {"CutInsideTheHeader", Bytes(good.begin(), good.begin() + 30), 321, "not a WAV file"},
        {"Float", wavBytes(floats), 321, "not 8- or 16-bit PCM"},
        {"TwentyFourBit", wavBytes(deep), 321, "not 8- or 16-bit PCM"},
        {"ThirtyTwoBit", wavBytes(wide), 321, "not 8- or 16-bit PCM"},
        {"Adpcm", wavBytes(adpcm), 321, "not 8- or 16-bit PCM (it is ADPCM)"},
        {"ThreeChannels", wavBytes(threeChannels), 321, "3 channels"},
        {"EmptyDataChunk", wavBytes(pcm16(0)), 321, "no sound data"},
        {"Garbage", garbage, 321, "not a WAV file"},
        {"RiffButNotWave", riffNotWave, 321, "not a WAV file"},
        {"EmptyFile", {}, 321, "not a WAV file"},
    };
}

}  // namespace tinselor::testing
