/*
 * Checks that decodeWavBytes, given WAV bytes already held in memory, loads the shared good cases
 * and refuses the shared damaged cases. Each test builds its bytes with the testing support
 * helpers, passes them through decode, and then checks either the sound or the error number and
 * description of the LoadResult.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/codecs/wav_decoder.h"
#include "support/wav_bytes.h"

namespace tinselor {
namespace {

using testing::Bytes;
using ::testing::HasSubstr;

// The browser decodes the bytes it fetched with the same decoder the desktop's file reader uses:
// the same sounds load, and the same damage is refused with the same numbers and reasons.
LoadResult decode(const Bytes& bytes, const std::string& name) {
    // The view only borrows the bytes, which live until the call returns. The name is passed
    // through so that error descriptions can start with it.
    return decodeWavBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
}

TEST(WavDecoder, FetchedBytesLoadWithTheirOwnFramesRateAndChannels) {
    for (const testing::GoodCase& c : testing::goodCases()) {
        SCOPED_TRACE(c.name);
        testing::WavShape shape{
            .channels = c.channels, .rate = c.rate, .bits = c.bits, .listChunkFirst = c.listChunkFirst};
        // The data length is frames × channels × bytes per sample. For example, 333 stereo 16-bit
        // frames take 333 × 2 × 16 / 8 = 1332 bytes.
        shape.data = testing::countingBytes(static_cast<size_t>(c.frames) * c.channels * c.bits / 8);
        const LoadResult result = decode(testing::wavBytes(shape), "sounds/good.wav");
        // An ASSERT here returns from the whole test, so any cases after a failing one are not
        // run.
        ASSERT_TRUE(result.sound) << result.errorDescription;
        EXPECT_EQ(result.sound->frames(), c.frames);
        EXPECT_EQ(result.sound->sampleRate, static_cast<int>(c.rate));
        EXPECT_EQ(result.sound->channels, c.channels);
    }
}

TEST(WavDecoder, SamplesComeOutAsSigned16BitInterleaved) {
    testing::WavShape eight{.channels = 2, .bits = 8};
    eight.data = {0x80, 0x00, 0xff, 0x81};
    const LoadResult result = decode(testing::wavBytes(eight), "sounds/8.wav");
    ASSERT_TRUE(result.sound) << result.errorDescription;
    // Each unsigned 8-bit sample becomes (byte − 128) × 256. So 0x80 gives 0, 0x00 gives −32768,
    // 0xff gives 127 × 256, and 0x81 gives 256, with the two channels left interleaved.
    EXPECT_EQ(result.sound->samples, (PcmSamples{0, -32768, 127 * 256, 256}));
}

TEST(WavDecoder, DamagedBytesAreRefusedWithANumberAndAReasonNamingTheSound) {
    for (const testing::DamagedCase& c : testing::damagedCases()) {
        SCOPED_TRACE(c.name);
        const LoadResult result = decode(c.bytes, "sounds/damaged.wav");
        EXPECT_FALSE(result.sound);
        EXPECT_EQ(result.errorNumber, c.errorNumber);
        // The description starts with the name given to decode, followed by ": ".
        EXPECT_THAT(result.errorDescription, HasSubstr("sounds/damaged.wav: "));
        EXPECT_THAT(result.errorDescription, HasSubstr(c.reason));
    }
}

}  // namespace
}  // namespace tinselor
