#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_limits.h"
#include "platform/linux/disk_files.h"
#include "platform/sound_files.h"
#include "support/sine_mp3.h"
#include "support/temp_dir.h"

namespace tinselor {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using testing::SineMp3;
using testing::TempDir;

// The real disk: the simulation's files read songs through the same decoder (see the music
// player's tests).
const DiskFiles disk;

std::shared_ptr<const PcmSound> decode(const std::string& path) {
    std::string error;
    auto sound = decodeMp3File(disk, path, error);
    EXPECT_EQ(sound == nullptr, !error.empty()) << error;
    return sound;
}

std::unique_ptr<Mp3Stream> startStream(const std::string& path) {
    std::string error;
    auto stream = streamMp3File(disk, path, error);
    EXPECT_EQ(stream == nullptr, !error.empty()) << error;
    return stream;
}

class Mp3FileTest : public ::testing::TestWithParam<SineMp3> {
protected:
    TempDir dir;
};

TEST_P(Mp3FileTest, DecodesAtTheFilesOwnRateAndLayout) {
    const SineMp3 tone = GetParam();
    const std::string path = dir.file("tone.mp3").string();
    testing::writeSineMp3(path, tone);

    const auto sound = decode(path);

    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->sampleRate, tone.sampleRate);
    EXPECT_EQ(sound->channels, tone.channels);
    // The LAME tag tells the decoder the encoder's delay and padding, so not a frame may differ.
    EXPECT_EQ(sound->frames(), tone.frames);
    EXPECT_EQ(sound->samples.size() % static_cast<size_t>(tone.channels), 0u);
}

TEST_P(Mp3FileTest, KeepsTheToneAudible) {
    const SineMp3 tone = GetParam();
    const std::string path = dir.file("tone.mp3").string();
    testing::writeSineMp3(path, tone);

    const auto sound = decode(path);

    ASSERT_NE(sound, nullptr);
    int peak = 0;
    for (int16_t sample : sound->samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    // The tone was written at 12000; lossy coding may move the peak, but not by half.
    EXPECT_GT(peak, 9000);
    EXPECT_LT(peak, 15000);
}

TEST_P(Mp3FileTest, StreamKnowsItsLengthAtOnceAndEndsBitExactWithTheWholeDecode) {
    const SineMp3 tone = GetParam();
    const std::string path = dir.file("tone.mp3").string();
    testing::writeSineMp3(path, tone);

    const auto whole = decode(path);
    auto stream = startStream(path);

    ASSERT_NE(whole, nullptr);
    ASSERT_NE(stream, nullptr);
    const auto streamed = stream->sound();
    EXPECT_EQ(streamed->sampleRate, tone.sampleRate);
    EXPECT_EQ(streamed->channels, tone.channels);
    EXPECT_EQ(streamed->frames(), tone.frames);
    ASSERT_NE(streamed->framesReady, nullptr);
    EXPECT_GT(streamed->framesReady->load(), 0);
    stream->waitUntilDecoded();
    EXPECT_TRUE(stream->fullyDecoded());
    EXPECT_EQ(streamed->samples, whole->samples);
}

INSTANTIATE_TEST_SUITE_P(Tones, Mp3FileTest,
                         ::testing::Values(SineMp3{44100, 1, 66150, 440.0}, SineMp3{22050, 2, 22050, 300.0},
                                           SineMp3{48000, 2, 96000, 1000.0}));

// A song's buffer is not cleared before it is decoded into, so a tail the decoder cannot reach
// must be made silent by the decoder itself, whatever the memory held before.
TEST(Mp3FileDamage, ACutOffSongStreamsToItsAnnouncedLengthWithASilentTail) {
    TempDir dir;
    const std::string path = dir.file("cut.mp3").string();
    const SineMp3 tone{44100, 1, 44100, 440.0};
    testing::writeSineMp3(path, tone);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    const size_t bytes = static_cast<size_t>(tone.frames) * sizeof(int16_t);
    // Leaves a loud pattern where the song's buffer is likely to be put.
    {
        std::vector<int16_t> dirty(bytes / sizeof(int16_t), 0x5555);
        ASSERT_EQ(dirty.back(), 0x5555);
    }

    auto stream = startStream(path);

    ASSERT_NE(stream, nullptr);
    stream->waitUntilDecoded();
    const auto sound = stream->sound();
    ASSERT_EQ(sound->frames(), tone.frames) << "the length announced by the encoder's tag";
    const auto firstSilent =
        std::find_if(sound->samples.rbegin(), sound->samples.rend(), [](int16_t sample) { return sample != 0; });
    const auto heard = static_cast<int64_t>(sound->samples.rend() - firstSilent);
    EXPECT_GT(heard, tone.frames / 4) << "the half that is there is decoded";
    EXPECT_LT(heard, tone.frames * 3 / 4) << "the missing half is silence";
}

// Found by fuzzing: 2 KB whose tag announces a song of tens of gigabytes. The file is measured
// instead, and whatever it holds fits what 2 KB can hold.
TEST(Mp3FileDamage, ATagAnnouncingMoreThanTheFileCanHoldIsNotBelieved) {
    const std::string path = std::string(TINSELOR_FIXTURES) + "/mp3/length-tag-lies.mp3";
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));

    const auto whole = decode(path);
    auto stream = startStream(path);

    if (whole) {
        EXPECT_LE(whole->frames(), bytes * 48);
    }
    if (stream) {
        EXPECT_LE(stream->sound()->frames(), bytes * 48);
        stream->waitUntilDecoded();
    }
}

// Ten minutes claimed by a file of enough bytes to hold them: the claim passes for the file's
// size, but not for the longest song, so the song is measured and holds what it really holds.
TEST(Mp3FileDamage, ATagClaimingMoreThanTheLongestSongIsNotBelieved) {
    TempDir dir;
    const std::string path = dir.file("lies.mp3").string();
    const SineMp3 tone{22050, 1, 22050, 440.0};
    testing::writeSineMp3(path, tone);
    testing::claimMpegFrames(path, 10 * 60 * 22050 / 576);
    std::filesystem::resize_file(path, 400 * 1024);

    auto stream = startStream(path);

    ASSERT_NE(stream, nullptr);
    EXPECT_LT(stream->sound()->frames(), 2 * tone.frames);
    stream->waitUntilDecoded();
}

TEST(Mp3FileRefusal, UnreadableFilesGiveNothing) {
    TempDir dir;
    const std::string missing = dir.file("missing.mp3").string();
    const std::string empty = dir.file("empty.mp3").string();
    const std::string garbage = dir.file("garbage.mp3").string();
    std::ofstream{empty};
    std::ofstream{garbage} << "This is a text file that someone renamed to .mp3, not music at all.\n";

    // Read without a writer, a FIFO would hold the game until something wrote into it.
    const std::string fifo = dir.file("fifo.mp3").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // Each says why, naming the file, for the warning that the game goes on without its music.
    const std::pair<std::string, std::string> cases[] = {
        {missing, "file not found"},
        {empty, "not an MP3 file that can be decoded"},
        {garbage, "not an MP3 file that can be decoded"},
        {dir.path().string(), "Is a directory"},
        {fifo, kNotARegularFile},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_EQ(decodeMp3File(disk, path, error), nullptr);
        EXPECT_THAT(error, AllOf(HasSubstr(path), HasSubstr(reason)));
        error.clear();
        EXPECT_EQ(streamMp3File(disk, path, error), nullptr);
        EXPECT_THAT(error, AllOf(HasSubstr(path), HasSubstr(reason)));
    }
}

}  // namespace
}  // namespace tinselor
