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

#include "platform/file_limits.h"
#include "platform/linux/disk_files.h"
#include "platform/sound_files.h"
#include "support/temp_dir.h"

namespace tinselor {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<unsigned char>;

const DiskFiles disk;

LoadResult load(const std::string& path) { return loadWavFile(disk, path); }

void put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

void putTag(Bytes& b, const char* tag) {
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

Bytes riffFile(const Bytes& body) {
    Bytes file;
    putTag(file, "RIFF");
    put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Written by hand rather than with a library, so the broken files are exactly as broken as asked.
Bytes wavBytes(const WavShape& s) {
    Bytes body;
    putTag(body, "WAVE");
    if (s.listChunkFirst) {
        putTag(body, "LIST");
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
    const uint16_t block = s.blockAlign ? s.blockAlign : static_cast<uint16_t>(s.channels * ((s.bits + 7) / 8));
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

Bytes samples16(const std::vector<int16_t>& values) {
    Bytes b;
    for (int16_t v : values) put16(b, static_cast<uint16_t>(v));
    return b;
}

Bytes countingBytes(size_t n) {
    Bytes b;
    for (size_t i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(i * 7));
    return b;
}

std::string write(const testing::TempDir& dir, const std::string& name, const Bytes& bytes) {
    const std::string path = dir.file(name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

struct GoodCase {
    const char* name;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    int frames;
    bool listChunkFirst = false;
};

class WavFileLoads : public ::testing::TestWithParam<GoodCase> {};

TEST_P(WavFileLoads, WithItsOwnFramesRateAndChannels) {
    const GoodCase& c = GetParam();
    testing::TempDir dir;
    WavShape shape{.channels = c.channels, .rate = c.rate, .bits = c.bits, .listChunkFirst = c.listChunkFirst};
    shape.data = countingBytes(static_cast<size_t>(c.frames) * c.channels * c.bits / 8);
    const LoadResult result = load(write(dir, "good.wav", wavBytes(shape)));
    ASSERT_TRUE(result.sound) << result.errorDescription;
    EXPECT_EQ(result.errorNumber, 0);
    EXPECT_EQ(result.sound->frames(), c.frames);
    EXPECT_EQ(result.sound->sampleRate, static_cast<int>(c.rate));
    EXPECT_EQ(result.sound->channels, c.channels);
}

INSTANTIATE_TEST_SUITE_P(WavFile, WavFileLoads,
                         ::testing::Values(GoodCase{"Mono8At11025", 1, 11025, 8, 1001},
                                           GoodCase{"Stereo8At22050", 2, 22050, 8, 500},
                                           GoodCase{"Mono16At44100", 1, 44100, 16, 4410},
                                           GoodCase{"Stereo16At48000", 2, 48000, 16, 333},
                                           GoodCase{"Mono16At8000AfterAListChunk", 1, 8000, 16, 7, true}),
                         [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

TEST(WavFile, SamplesComeOutAsSigned16BitInterleaved) {
    testing::TempDir dir;
    WavShape sixteen{.channels = 2, .bits = 16};
    sixteen.data = samples16({-32768, 32767, 1, -1});
    LoadResult result = load(write(dir, "16.wav", wavBytes(sixteen)));
    ASSERT_TRUE(result.sound) << result.errorDescription;
    EXPECT_EQ(result.sound->samples, (PcmSamples{-32768, 32767, 1, -1}));

    // 8-bit WAV is unsigned around 128.
    WavShape eight{.bits = 8};
    eight.data = {0x80, 0x00, 0xff, 0x81};
    result = load(write(dir, "8.wav", wavBytes(eight)));
    ASSERT_TRUE(result.sound) << result.errorDescription;
    EXPECT_EQ(result.sound->samples, (PcmSamples{0, -32768, 127 * 256, 256}));
}

struct DamagedCase {
    const char* name;
    Bytes bytes;
    int errorNumber;
    const char* reason;
};

WavShape pcm16(size_t dataBytes) {
    WavShape shape;
    shape.data = countingBytes(dataBytes);
    return shape;
}

std::vector<DamagedCase> damagedCases() {
    WavShape truncated = pcm16(200);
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
    const Bytes good = wavBytes(pcm16(200));
    Bytes garbage;
    for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<unsigned char>(i * 31 + 5));
    Bytes riffNotWave = good;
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

class WavFileRefuses : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(WavFileRefuses, WithANumberAndAReasonNamingTheFile) {
    const DamagedCase& c = GetParam();
    testing::TempDir dir;
    const std::string path = write(dir, std::string(c.name) + ".wav", c.bytes);
    const LoadResult result = load(path);
    EXPECT_FALSE(result.sound);
    EXPECT_EQ(result.errorNumber, c.errorNumber);
    EXPECT_THAT(result.errorDescription, HasSubstr(path));
    EXPECT_THAT(result.errorDescription, HasSubstr(c.reason));
}

INSTANTIATE_TEST_SUITE_P(WavFile, WavFileRefuses, ::testing::ValuesIn(damagedCases()),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(WavFile, RefusesAMissingFileAndAFolder) {
    testing::TempDir dir;
    const std::string missing = dir.file("nowhere.wav").string();
    LoadResult result = load(missing);
    EXPECT_FALSE(result.sound);
    EXPECT_EQ(result.errorNumber, 53);
    EXPECT_EQ(result.errorDescription, missing + ": file not found");

    result = load(dir.file("no-such-folder/x.wav").string());
    EXPECT_EQ(result.errorNumber, 53);

    std::filesystem::create_directory(dir.file("folder.wav"));
    result = load(dir.file("folder.wav").string());
    EXPECT_FALSE(result.sound);
    EXPECT_EQ(result.errorNumber, 75);
    EXPECT_THAT(result.errorDescription, HasSubstr("Is a directory"));
}

// Loads on a thread of its own, so that a loader that loops fails the test instead of hanging the
// whole run. The limit is far beyond the microseconds a load takes, so a busy machine cannot trip it.
std::optional<LoadResult> loadOrHang(const std::string& path) {
    auto result = std::make_shared<std::promise<LoadResult>>();
    std::future<LoadResult> loaded = result->get_future();
    std::thread([result, path] { result->set_value(load(path)); }).detach();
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
        const LoadResult result = load(write(dir, "damaged.wav", damaged));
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
        const LoadResult result = load(path);
        const uint64_t read = bytesReadByThisThread() - before;
        EXPECT_FALSE(result.sound);
        EXPECT_THAT(result.errorDescription, HasSubstr(c.reason));
        EXPECT_LT(read, 64u * 1024) << "bytes read to refuse it";
    }

    // A byte more than any sound may be: not even its headers are read (what is counted is the
    // count's own read of /proc).
    const std::string path = write(dir, "larger.wav", wavBytes(pcm16(64)));
    std::filesystem::resize_file(path, kLargestSoundFile + 1);
    const uint64_t before = bytesReadByThisThread();
    const LoadResult result = load(path);
    EXPECT_LT(bytesReadByThisThread() - before, 1024u);
    EXPECT_FALSE(result.sound);
    EXPECT_EQ(result.errorNumber, 75);
    EXPECT_THAT(result.errorDescription, HasSubstr(largerThan(kLargestSoundFile)));
}

TEST(WavFile, AFifoInTheSoundFolderIsRefusedAtOnce) {
    testing::TempDir dir;
    const std::string path = dir.file("fifo.wav").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const std::optional<LoadResult> result = loadOrHang(path);
    ASSERT_TRUE(result) << "the loader waited for a writer";
    EXPECT_FALSE(result->sound);
    EXPECT_EQ(result->errorNumber, 75);
    EXPECT_THAT(result->errorDescription, HasSubstr(kNotARegularFile));
}

}  // namespace
}  // namespace tinselor
