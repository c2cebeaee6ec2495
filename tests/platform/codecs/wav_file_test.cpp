#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound_files.h"
#include "support/temp_dir.h"
#include "support/wav_bytes.h"

namespace tinselor {
namespace {

using testing::Bytes;
using testing::countingBytes;
using testing::DamagedCase;
using testing::GoodCase;
using ::testing::HasSubstr;
using testing::pcm16;
using testing::put32;
using testing::putTag;
using testing::riffFile;
using testing::samples16;
using testing::wavBytes;
using testing::WavShape;
std::string write(const testing::TempDir& dir, const std::string& name, const Bytes& bytes) {
    const std::string path = dir.file(name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

class WavFileLoads : public ::testing::TestWithParam<GoodCase> {};

TEST_P(WavFileLoads, WithItsOwnFramesRateAndChannels) {
    const GoodCase& c = GetParam();
    testing::TempDir dir;
    WavShape shape{.channels = c.channels, .rate = c.rate, .bits = c.bits, .listChunkFirst = c.listChunkFirst};
    shape.data = countingBytes(static_cast<size_t>(c.frames) * c.channels * c.bits / 8);
    const LoadResult result = loadWavFile(write(dir, "good.wav", wavBytes(shape)));
    ASSERT_TRUE(result.sound) << result.errorDescription;
    EXPECT_EQ(result.errorNumber, 0);
    EXPECT_EQ(result.sound->frames(), c.frames);
    EXPECT_EQ(result.sound->sampleRate, static_cast<int>(c.rate));
    EXPECT_EQ(result.sound->channels, c.channels);
}

INSTANTIATE_TEST_SUITE_P(WavFile, WavFileLoads, ::testing::ValuesIn(testing::goodCases()),
                         [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

TEST(WavFile, SamplesComeOutAsSigned16BitInterleaved) {
    testing::TempDir dir;
    WavShape sixteen{.channels = 2, .bits = 16};
    sixteen.data = samples16({-32768, 32767, 1, -1});
    LoadResult result = loadWavFile(write(dir, "16.wav", wavBytes(sixteen)));
    ASSERT_TRUE(result.sound) << result.errorDescription;
    EXPECT_EQ(result.sound->samples, (PcmSamples{-32768, 32767, 1, -1}));

    // 8-bit WAV is unsigned around 128.
    WavShape eight{.bits = 8};
    eight.data = {0x80, 0x00, 0xff, 0x81};
    result = loadWavFile(write(dir, "8.wav", wavBytes(eight)));
    ASSERT_TRUE(result.sound) << result.errorDescription;
    EXPECT_EQ(result.sound->samples, (PcmSamples{0, -32768, 127 * 256, 256}));
}

class WavFileRefuses : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(WavFileRefuses, WithANumberAndAReasonNamingTheFile) {
    const DamagedCase& c = GetParam();
    testing::TempDir dir;
    const std::string path = write(dir, std::string(c.name) + ".wav", c.bytes);
    const LoadResult result = loadWavFile(path);
    EXPECT_FALSE(result.sound);
    EXPECT_EQ(result.errorNumber, c.errorNumber);
    EXPECT_THAT(result.errorDescription, HasSubstr(path));
    EXPECT_THAT(result.errorDescription, HasSubstr(c.reason));
}

INSTANTIATE_TEST_SUITE_P(WavFile, WavFileRefuses, ::testing::ValuesIn(testing::damagedCases()),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(WavFile, RefusesAMissingFileAndAFolder) {
    testing::TempDir dir;
    const std::string missing = dir.file("nowhere.wav").string();
    LoadResult result = loadWavFile(missing);
    EXPECT_FALSE(result.sound);
    EXPECT_EQ(result.errorNumber, 53);
    EXPECT_EQ(result.errorDescription, missing + ": file not found");

    result = loadWavFile(dir.file("no-such-folder/x.wav").string());
    EXPECT_EQ(result.errorNumber, 53);

    std::filesystem::create_directory(dir.file("folder.wav"));
    result = loadWavFile(dir.file("folder.wav").string());
    EXPECT_FALSE(result.sound);
    EXPECT_EQ(result.errorNumber, 75);
    EXPECT_THAT(result.errorDescription, HasSubstr("is not a file"));
}

// Loads on a thread of its own, so that a loader that loops fails the test instead of hanging the
// whole run. The limit is far beyond the microseconds a load takes, so a busy machine cannot trip it.
std::optional<LoadResult> loadOrHang(const std::string& path) {
    auto result = std::make_shared<std::promise<LoadResult>>();
    std::future<LoadResult> loaded = result->get_future();
    std::thread([result, path] { result->set_value(loadWavFile(path)); }).detach();
    if (loaded.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return std::nullopt;
    return loaded.get();
}

// Bytes of a mono 16-bit file at 8000 Hz holding eight frames, after a LIST chunk of `kind` whose
// one sub-chunk claims `length` bytes: negative lengths step backwards into the list.
Bytes listWithSubChunk(const char* kind, const char* id, int32_t length) {
    WavShape shape{.rate = 8000};
    shape.data = countingBytes(16);
    const Bytes plain = wavBytes(shape);
    Bytes list;
    putTag(list, kind);
    putTag(list, id);
    put32(list, static_cast<uint32_t>(length));
    list.insert(list.end(), {'a', 'b', 0, 0});
    Bytes body(plain.begin() + 8, plain.begin() + 12);  // "WAVE"
    putTag(body, "LIST");
    put32(body, static_cast<uint32_t>(list.size()));
    body.insert(body.end(), list.begin(), list.end());
    body.insert(body.end(), plain.begin() + 12, plain.end());
    return riffFile(body);
}

// Files on which an earlier loader, libsndfile's, never returned. Their sound data is whole, so
// they load; what matters is that each gives an answer at all.
TEST(WavFile, FilesThatOnceLoopedForEverLoadPromptly) {
    testing::TempDir dir;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(TINSELOR_FIXTURES "/wav/libsndfile-loops")) {
        if (entry.path().extension() == ".wav") paths.push_back(entry.path().string());
    }
    ASSERT_EQ(paths.size(), 2u);
    for (const char* kind : {"INFO", "adtl"}) {
        for (int32_t length : {-8, -9, -12}) {
            paths.push_back(write(dir, std::string(kind) + std::to_string(length) + ".wav",
                                  listWithSubChunk(kind, "xyzw", length)));
        }
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::optional<LoadResult> result = loadOrHang(path);
        ASSERT_TRUE(result) << "the loader never returned";
        ASSERT_TRUE(result->sound) << result->errorDescription;
        EXPECT_EQ(result->sound->frames(), 8);
    }
}

// Damage a good file at random, many times over: every result is either a whole sound or a refusal
// with a reason, never a crash (run under AddressSanitizer to see stray reads).
TEST(WavFile, SurvivesRandomDamage) {
    testing::TempDir dir;
    WavShape shape{.channels = 2, .rate = 22050};
    shape.data = countingBytes(4 * 300);
    const Bytes good = wavBytes(shape);
    std::mt19937 random(1234);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        Bytes damaged = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) damaged[random() % 48] = static_cast<unsigned char>(random());
        if (round % 3 == 0) damaged.resize(random() % damaged.size());
        const LoadResult result = loadWavFile(write(dir, "damaged.wav", damaged));
        if (result.sound) {
            EXPECT_GE(result.sound->channels, 1);
            EXPECT_LE(result.sound->channels, 2);
            EXPECT_GT(result.sound->frames(), 0);
            EXPECT_EQ(result.sound->samples.size() % result.sound->channels, 0u);
        } else {
            ++refused;
            EXPECT_NE(result.errorNumber, 0);
            EXPECT_THAT(result.errorDescription, HasSubstr("damaged.wav: "));
        }
    }
    EXPECT_GT(refused, 100);
}

// Bytes this thread has read from files so far, as the kernel counts them.
uint64_t bytesReadByThisThread() {
    std::ifstream io("/proc/thread-self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    ADD_FAILURE() << "no read count in /proc/thread-self/io";
    return 0;
}

// Files of the largest size a sound may have whose headers already refuse them: the loader reads
// the headers and stops, instead of reading 256 MB first. The rest of each file is a hole, so the
// disk holds only the headers.
TEST(WavFile, ALargeFileIsRefusedByItsHeadersWithoutBeingRead) {
    WavShape floats = pcm16(64);
    floats.formatTag = 3;
    floats.bits = 32;
    floats.claimedDataBytes = (256 << 20) - 100;
    WavShape truncated = pcm16(64);
    truncated.claimedDataBytes = 0xFFFFFFF0;
    Bytes junk;
    for (int i = 0; i < 300; ++i) junk.push_back(static_cast<unsigned char>(i * 31 + 5));
    const struct {
        const char* name;
        Bytes start;
        const char* reason;
    } cases[] = {
        {"junk", junk, "is not a WAV file"},
        {"float", wavBytes(floats), "is not 8- or 16-bit PCM"},
        {"truncated", wavBytes(truncated), "is truncated"},
    };
    testing::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(dir, std::string(c.name) + ".wav", c.start);
        std::filesystem::resize_file(path, 256 << 20);
        const uint64_t before = bytesReadByThisThread();
        const LoadResult result = loadWavFile(path);
        const uint64_t read = bytesReadByThisThread() - before;
        EXPECT_FALSE(result.sound);
        EXPECT_THAT(result.errorDescription, HasSubstr(c.reason));
        EXPECT_LT(read, 64u * 1024) << "bytes read to refuse it";
    }
}

TEST(WavFile, AFifoInTheSoundFolderIsRefusedAtOnce) {
    testing::TempDir dir;
    const std::string path = dir.file("fifo.wav").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const std::optional<LoadResult> result = loadOrHang(path);
    ASSERT_TRUE(result) << "the loader waited for a writer";
    EXPECT_FALSE(result->sound);
    EXPECT_EQ(result->errorNumber, 75);
    EXPECT_THAT(result->errorDescription, HasSubstr("is not a file"));
}

}  // namespace
}  // namespace tinselor
