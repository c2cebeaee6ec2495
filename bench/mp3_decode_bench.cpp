#include <benchmark/benchmark.h>

#include "platform/linux/disk_files.h"
#include "platform/sound_files.h"
#include "support/sine_mp3.h"
#include "support/temp_dir.h"

namespace {

using namespace tinselor;

const DiskFiles disk;

// Loading a song runs on the game thread: this is how long a change of music holds it.
void decodeSong(benchmark::State& state) {
    const testing::TempDir dir;
    const std::string path = dir.file("song.mp3").string();
    testing::writeSineMp3(path, {44100, 2, 44100 * state.range(0), 440.0});
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(decodeMp3File(disk, path, error));
    state.SetLabel(std::to_string(state.range(0)) + " s stereo 128 kbit/s");
}

// What a change of music holds the game thread for now: the song's length and its first quarter
// second, before the decoder thread takes over. Stopping at once after it is part of the figure.
void startStreamedSong(benchmark::State& state) {
    const testing::TempDir dir;
    const std::string path = dir.file("song.mp3").string();
    testing::writeSineMp3(path, {44100, 2, 44100 * state.range(0), 440.0});
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(streamMp3File(disk, path, error));
    state.SetLabel(std::to_string(state.range(0)) + " s stereo 128 kbit/s");
}

BENCHMARK(decodeSong)->Arg(30)->Arg(180)->Unit(benchmark::kMillisecond);
BENCHMARK(startStreamedSong)->Arg(30)->Arg(180)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
