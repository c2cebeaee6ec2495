// Our own reader of lame's Info tag: in the page the browser decodes MP3 and tells nothing of the
// tag, and no MP3 library is built into the wasm, yet the game needs the recording's exact length
// from whichever browser decodes it. The tag is a handful of fixed fields in the first frame.
#include "platform/web/mp3_extent.h"

namespace tinselor::web {
namespace {

// The decoder's own delay (its synthesis filter bank), which lame's recorded lead-in leaves out.
constexpr int64_t kDecoderDelay = 529;

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// Where the first frame starts, past an ID3v2 tag if there is one.
size_t firstFrame(std::string_view bytes) {
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") return 0;
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i) size = size << 7 | (static_cast<unsigned char>(bytes[i]) & 0x7F);
    const bool footer = static_cast<unsigned char>(bytes[5]) & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

}  // namespace

std::optional<Mp3Extent> readMp3Extent(std::string_view bytes, std::string& error) {
    const size_t frame = firstFrame(bytes);
    if (frame + 4 > bytes.size() || static_cast<unsigned char>(bytes[frame]) != 0xFF ||
        (static_cast<unsigned char>(bytes[frame + 1]) & 0xE0) != 0xE0) {
        error = "no MP3 frame where the file starts";
        return std::nullopt;
    }
    const auto header = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[frame + i])); };
    const unsigned version = header(1) >> 3 & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
    const unsigned layer = header(1) >> 1 & 3;    // 1: layer III
    const unsigned rateIndex = header(2) >> 2 & 3;
    if (version == 1 || layer != 1 || rateIndex == 3) {
        error = "its first frame is not one of an MP3 (MPEG audio layer III)";
        return std::nullopt;
    }
    constexpr int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    Mp3Extent extent;
    extent.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    extent.channels = (header(3) >> 6) == 3 ? 1 : 2;
    const size_t sideInfo = mpeg1 ? (extent.channels == 1 ? 17 : 32) : (extent.channels == 1 ? 9 : 17);

    size_t at = frame + 4 + sideInfo;
    const std::string_view name = bytes.substr(std::min(at, bytes.size()), 4);
    if ((name != "Info" && name != "Xing") || at + 12 > bytes.size() || !(bigEndian32(bytes, at + 4) & 1)) {
        error = "its first frame has no Info tag giving its length";
        return std::nullopt;
    }
    const uint32_t flags = bigEndian32(bytes, at + 4);
    const int64_t frames = bigEndian32(bytes, at + 8);
    at += 12;
    if (flags & 2) at += 4;    // the size in bytes
    if (flags & 4) at += 100;  // the seek table
    if (flags & 8) at += 4;    // the quality
    if (at + 24 > bytes.size() || bytes.substr(at, 4) != "LAME") {
        error = "its Info tag holds no lead-in and padding (not made by lame)";
        return std::nullopt;
    }
    const auto lame = [&](size_t i) { return static_cast<int64_t>(static_cast<unsigned char>(bytes[at + i])); };
    const int64_t leadIn = lame(21) << 4 | lame(22) >> 4;
    const int64_t padding = (lame(22) & 0x0F) << 8 | lame(23);
    extent.wholeFrames = frames * (mpeg1 ? 1152 : 576);
    if (leadIn + padding >= extent.wholeFrames) {
        error = "its Info tag is damaged: its lead-in and padding are longer than the whole";
        return std::nullopt;
    }
    extent.frames = extent.wholeFrames - leadIn - padding;
    extent.leadIn = leadIn + kDecoderDelay;
    return extent;
}

}  // namespace tinselor::web
