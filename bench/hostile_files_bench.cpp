// How much memory the game's sound readers take when given hostile files, beside what an honest
// song takes. Each case runs in a child process of its own, so that its peak is its own; the
// figures are the kernel's high-water marks of resident and of reserved memory.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/linux/disk_files.h"
#include "platform/sound_files.h"
#include "support/sine_mp3.h"
#include "support/temp_dir.h"

namespace {

using namespace tinselor;

struct Peaks {
    long residentKiB = 0;
    long reservedKiB = 0;
};

Peaks ownPeaks() {
    std::ifstream status("/proc/self/status");
    Peaks peaks;
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") status >> peaks.residentKiB;
        if (key == "VmPeak:") status >> peaks.reservedKiB;
    }
    return peaks;
}

Peaks peaksOf(const std::function<void()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) std::exit(1);
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        const Peaks peaks = ownPeaks();
        if (::write(pipeEnds[1], &peaks, sizeof peaks) != static_cast<ssize_t>(sizeof peaks)) ::_exit(1);
        ::_exit(0);
    }
    Peaks peaks;
    if (::read(pipeEnds[0], &peaks, sizeof peaks) != static_cast<ssize_t>(sizeof peaks)) peaks = {};
    ::waitpid(child, nullptr, 0);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return peaks;
}

struct Case {
    std::string name;
    std::function<void()> work;
};

}  // namespace

int main() {
    const testing::TempDir dir;
    constexpr uintmax_t kMiB = 1 << 20;

    // 256 MiB that are not a sound; a hole, so the disk holds none of it.
    const std::string junkWav = dir.file("junk.wav").string();
    std::ofstream(junkWav, std::ios::binary) << "not a sound at all";
    std::filesystem::resize_file(junkWav, 256 * kMiB);

    // Ten seconds of music whose tag claims what 8 MiB could at most hold, padded to 8 MiB.
    const std::string lyingMp3 = dir.file("lies.mp3").string();
    testing::writeSineMp3(lyingMp3, {44100, 1, 441000, 440.0});
    testing::claimMpegFrames(lyingMp3, static_cast<uint32_t>(8 * kMiB * 48 / 1152 - 10));
    std::filesystem::resize_file(lyingMp3, 8 * kMiB);

    // The anchor: an honest three-minute stereo song, as long as real music gets.
    const std::string honestMp3 = dir.file("song.mp3").string();
    testing::writeSineMp3(honestMp3, {44100, 2, 180 * 44100, 440.0});

    const DiskFiles disk;
    std::string error;
    const std::vector<Case> cases = {
        {"nothing read (the baseline)", [] {}},
        {"WAV: 256 MiB of junk", [&] { loadWavFile(disk, junkWav); }},
        {"MP3: 8 MiB, tag claims 805 MB of samples, decoded whole", [&] { decodeMp3File(disk, lyingMp3, error); }},
        {"MP3: the same, streamed to its end",
         [&] {
             if (auto stream = streamMp3File(disk, lyingMp3, error)) stream->waitUntilDecoded();
         }},
        {"MP3: honest 3-minute stereo song, streamed to its end (anchor)",
         [&] {
             if (auto stream = streamMp3File(disk, honestMp3, error)) stream->waitUntilDecoded();
         }},
    };

    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    std::printf("%-66s %14s %14s\n", "case", "resident MiB", "reserved MiB");
    const Peaks baseline = peaksOf(cases.front().work);
    for (const Case& c : cases) {
        const Peaks peaks = peaksOf(c.work);
        std::printf("%-66s %+14.1f %+14.1f\n", c.name.c_str(), (peaks.residentKiB - baseline.residentKiB) / 1024.0,
                    (peaks.reservedKiB - baseline.reservedKiB) / 1024.0);
    }
    std::printf("(growth over the baseline; peaks of a child process per case)\n");
    return 0;
}
