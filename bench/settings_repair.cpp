// How long start-up spends on the settings file: read whole, beside the same file with one line
// that cannot be read, which the real store (KeyFileSettings) must repair line by line. A repair
// that re-read the file for every line took 35 s at 8,000 lines; a linear one stays within a
// small factor of the plain read at every length.
//
// Each length is measured in rounds that interleave the two files; the figure is the thread's CPU
// time per load, median and range over the rounds, with the load average of the machine.
#include <time.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/linux/keyfile_settings.h"
#include "support/temp_dir.h"

namespace {

using tinselor::KeyFileSettings;

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A settings file of `lines` lines, as a player who keeps many keys might have; with one line in
// the middle that has no "=", when `damaged`.
std::string settingsText(int lines, bool damaged) {
    std::string text = "[Quillmoor, QM/Tinselor]\nusername=Ann\nversion=1.22\n";
    for (int i = 3; i < lines; ++i) {
        if (damaged && i == lines / 2) {
            text += "this line has no equals sign\n";
        } else {
            text += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
        }
    }
    return text;
}

double loadMs(const std::string& path) {
    const double start = threadCpuMs();
    KeyFileSettings settings(path);
    const bool read = settings.read("Quillmoor, QM", "Tinselor", "version", "") == "1.22";
    const double spent = threadCpuMs() - start;
    if (!read) std::abort();
    return spent;
}

struct Figures {
    double median, low, high;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

}  // namespace

int main() {
    const tinselor::testing::TempDir dir;
    // The damaged file's warning on every load is not what is measured.
    const int quiet = ::open("/dev/null", O_WRONLY);
    const int stderrCopy = ::dup(2);
    double loads[3];
    getloadavg(loads, 3);
    std::printf("load average %.2f %.2f %.2f\n", loads[0], loads[1], loads[2]);
    std::printf("%8s  %-28s  %-28s  %s\n", "lines", "whole file ms (range)", "one bad line ms (range)", "ratio");
    constexpr int Rounds = 9;
    for (int lines : {1000, 8000, 64000}) {
        const std::string whole = dir.file("whole-" + std::to_string(lines) + ".ini").string();
        const std::string damaged = dir.file("damaged-" + std::to_string(lines) + ".ini").string();
        std::ofstream(whole) << settingsText(lines, false);
        std::ofstream(damaged) << settingsText(lines, true);
        std::vector<double> wholeMs, damagedMs;
        ::dup2(quiet, 2);
        for (int round = 0; round < Rounds; ++round) {
            wholeMs.push_back(loadMs(whole));
            damagedMs.push_back(loadMs(damaged));
        }
        ::dup2(stderrCopy, 2);
        const Figures w = figures(wholeMs);
        const Figures d = figures(damagedMs);
        char wholeText[64], damagedText[64];
        std::snprintf(wholeText, sizeof wholeText, "%.2f (%.2f-%.2f)", w.median, w.low, w.high);
        std::snprintf(damagedText, sizeof damagedText, "%.2f (%.2f-%.2f)", d.median, d.low, d.high);
        std::printf("%8d  %-28s  %-28s  %.1f\n", lines, wholeText, damagedText, d.median / w.median);
    }
    getloadavg(loads, 3);
    std::printf("load average %.2f %.2f %.2f\n", loads[0], loads[1], loads[2]);
    return 0;
}
