/*
 * Builds MP3 first frames byte by byte, optionally behind an ID3 tag. It checks that readMp3Extent
 * reads lame's Info tag for the rate, channels, recording length, whole length and lead-in, and
 * refuses anything else with a reason in its error string. FirstFrame's defaults make a mono 44100
 * Hz MPEG 1 layer III frame; each case changes only the fields it needs. The cut-file test shows
 * that the reader needs no byte past the padding field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/web/mp3_extent.h"

namespace tinselor::web {
namespace {

using ::testing::HasSubstr;

// Writes the four bytes most significant first, the order in which the tag's counts are stored.
std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The first frame of an MP3 as lame writes it: a frame header, silent side information, the Info
// tag and lame's extension of it holding the lead-in and the padding.
struct FirstFrame {
    unsigned version = 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
    unsigned rateIndex = 0;
    bool mono = true;
    std::string tag = "Info";
    uint32_t flags = 15;
    uint32_t frames = 1150;
    unsigned leadIn = 576;
    unsigned padding = 1224;
    std::string encoder = "LAME3.100";
    unsigned layer = 1;  // layer III

    // The bytes up to and with the lead-in and the padding, and the rest of the frame after them.
    std::string bytesToPadding() const {
        // An MPEG audio frame header: sync bits, then the version and layer from the fields, the
        // rate index in the third byte and the channel mode in the fourth.
        std::string bytes = {'\xFF', static_cast<char>(0xE0 | version << 3 | layer << 1 | 1),
                             static_cast<char>(0x90 | rateIndex << 2), static_cast<char>(mono ? 0xC4 : 0x04)};
        const bool mpeg1 = version == 3;
        // The side information's length depends on whether the frame is MPEG 1 and whether it is
        // mono; the tag starts right after it.
        bytes += std::string(mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17), '\0');
        bytes += tag + bigEndian(flags);
        // Each flag bit adds its field in order; the reader needs bit 1, the frame count, as the
        // refused flags = 14 case shows.
        if (flags & 1) bytes += bigEndian(frames);
        if (flags & 2) bytes += bigEndian(209000);
        if (flags & 4) bytes += std::string(100, '\x40');
        if (flags & 8) bytes += bigEndian(57);
        // Twelve filler bytes put the lead-in and padding at the place lame's tag keeps them.
        bytes += encoder + std::string(12, '\x55');
        // Two 12-bit numbers packed into three bytes: lead-in 576 (0x240) and padding 1224 (0x4C8)
        // give 0x24, 0x04, 0xC8.
        bytes += {static_cast<char>(leadIn >> 4), static_cast<char>((leadIn & 0x0F) << 4 | padding >> 8),
                  static_cast<char>(padding & 0xFF)};
        return bytes;
    }
    // 180 zero bytes follow as the rest of the frame.
    std::string bytes() const { return bytesToPadding() + std::string(180, '\0'); }
};

std::string id3Tag(size_t size) {
    std::string tag = {'I', 'D', '3', 4, 0, 0};
    // The size goes into four bytes of seven bits each, highest first: 300 becomes 0, 0, 2, 44.
    for (int shift = 21; shift >= 0; shift -= 7) tag += static_cast<char>(size >> shift & 0x7F);
    return tag + std::string(size, 'x');
}

TEST(Mp3ExtentTest, GivesTheRecordingsRateChannelsAndLengthFromLamesTag) {
    struct Case {
        const char* what;
        FirstFrame frame;
        Mp3Extent expected;
    };
    // Whole frames are the frame count times 1152 for MPEG 1, or 576 otherwise; the recording is
    // that less lead-in and padding, e.g. 1150 × 1152 = 1324800, less 1800, gives 1323000. The
    // expected lead-in is the tag's plus 529, so 576 gives 1105 and 0 gives 529.
    const Case cases[] = {
        {"a mono loop of 30 s, as web-build makes", FirstFrame{}, {44100, 1, 1323000, 1324800, 1105}},
        {"stereo at 48 kHz, a Xing tag with the frame count alone",
         {.rateIndex = 1, .mono = false, .tag = "Xing", .flags = 1, .frames = 100, .padding = 0},
         {48000, 2, 114624, 115200, 1105}},
        {"MPEG 2: 576 samples a frame",
         {.version = 2, .flags = 3, .frames = 40, .padding = 100},
         {22050, 1, 22364, 23040, 1105}},
        {"MPEG 2.5 with neither lead-in nor padding",
         {.version = 0, .rateIndex = 2, .mono = false, .frames = 10, .leadIn = 0, .padding = 0},
         {8000, 2, 5760, 5760, 529}},
        {"the largest lead-in and padding the tag holds",
         {.frames = 100, .leadIn = 4095, .padding = 4095},
         {44100, 1, 107010, 115200, 4624}},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Mp3Extent> extent = readMp3Extent(c.frame.bytes(), error);
        ASSERT_TRUE(extent) << c.what << ": " << error;
        EXPECT_EQ(extent->rate, c.expected.rate) << c.what;
        EXPECT_EQ(extent->channels, c.expected.channels) << c.what;
        EXPECT_EQ(extent->frames, c.expected.frames) << c.what;
        EXPECT_EQ(extent->wholeFrames, c.expected.wholeFrames) << c.what;
        EXPECT_EQ(extent->leadIn, c.expected.leadIn) << c.what;
    }
}

TEST(Mp3ExtentTest, LooksPastAnId3Tag) {
    std::string error;
    const std::optional<Mp3Extent> extent = readMp3Extent(id3Tag(300) + FirstFrame{}.bytes(), error);
    ASSERT_TRUE(extent) << error;
    EXPECT_EQ(extent->frames, 1323000);
    // The ID3 tag alone, with no frame after it, is refused.
    EXPECT_FALSE(readMp3Extent(id3Tag(300), error));
}

TEST(Mp3ExtentTest, RefusesWhatGivesNoLengthWithTheReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Only the given part of each error has to appear. In the damaged case the lead-in and padding
    // add up to exactly 1152, the one frame's whole, leaving nothing, and that is already refused.
    const Case cases[] = {
        {"nothing", "", "no MP3 frame"},
        {"a WAV file", std::string("RIFF") + std::string(40, '\0'), "no MP3 frame"},
        {"layer II", FirstFrame{.layer = 2}.bytes(), "not one of an MP3"},
        {"the reserved version", FirstFrame{.version = 1}.bytes(), "not one of an MP3"},
        {"the reserved rate", FirstFrame{.rateIndex = 3}.bytes(), "not one of an MP3"},
        {"no tag (lame -t)", FirstFrame{.tag = "\x11\x22\x33\x44"}.bytes(), "no Info tag"},
        {"a tag without the frame count", FirstFrame{.flags = 14}.bytes(), "no Info tag"},
        {"another encoder's tag", FirstFrame{.encoder = "Lavf58.76"}.bytes(), "not made by lame"},
        {"lead-in and padding longer than the whole", FirstFrame{.frames = 1, .leadIn = 1000, .padding = 152}.bytes(),
         "damaged"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readMp3Extent(c.bytes, error)) << c.what;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.what;
    }
}

TEST(Mp3ExtentTest, AFileCutAnywhereBeforeThePaddingIsRefused) {
    const std::string whole = FirstFrame{}.bytesToPadding();
    // Every shorter prefix, down to the empty string, must fail and give a reason; the prefix
    // without the trailing 180 bytes must pass.
    for (size_t size = 0; size < whole.size(); ++size) {
        std::string error;
        EXPECT_FALSE(readMp3Extent(whole.substr(0, size), error)) << size << " bytes";
        EXPECT_FALSE(error.empty()) << size << " bytes";
    }
    std::string error;
    EXPECT_TRUE(readMp3Extent(whole, error)) << error;
}

}  // namespace
}  // namespace tinselor::web
