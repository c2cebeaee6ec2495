// How soon the game is heard after it is started: from the exec of the real program to its audio
// callback first handing the device a sample that is not silence, beside a bare SDL program
// (bare_sdl_sound, looping the menu music) timed the same way. Both carry the same probe
// (first_sound_probe, by LD_PRELOAD), and take turns, one run each per round. The wall time is
// what a player waits; the CPU the program used until then is what a busy machine cannot blur.
// SDL's dummy drivers are used unless SDL_AUDIODRIVER and SDL_VIDEODRIVER say otherwise.
//   build/startup_time [ROUNDS]
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/child_program.h"

namespace {

using namespace tinselor::bench;

constexpr int SoundTimeoutMs = 20'000;

struct Run {
    double wallMs;
    double cpuMs;
    double mainThreadCpuMs;
};

struct Contender {
    const char* name;
    std::vector<std::string> argv;
    Environment environment;
    std::vector<Run> runs;
};

Run timeToFirstSound(const Contender& contender) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    Environment environment = contender.environment;
    environment.emplace_back("FIRST_SOUND_FD", std::to_string(fds[1]));
    environment.emplace_back("LD_PRELOAD", besideThisProgram("libfirst_sound_probe.so"));
    const int64_t startedAt = monotonicNs();
    ChildProgram child(contender.argv, environment, fds[1]);
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    int64_t heardAt = 0;
    const bool heard = poll(&ready, 1, SoundTimeoutMs) == 1 && read(fds[0], &heardAt, sizeof heardAt) == sizeof heardAt;
    const int64_t cpuNs = child.cpuNs(), mainNs = child.mainThreadCpuNs();
    close(fds[0]);
    if (!heard) throw std::runtime_error(std::string(contender.name) + " made no sound");
    return {static_cast<double>(heardAt - startedAt) / 1e6, static_cast<double>(cpuNs) / 1e6,
            static_cast<double>(mainNs) / 1e6};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<double> field(const std::vector<Run>& runs, double Run::*member) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(run.*member);
    return values;
}

// Median, then least and most.
void printSpread(const char* what, const std::vector<double>& values) {
    std::printf(" %s %.1f ms (%.1f to %.1f)", what, median(values), *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()));
}

void printFigures(const Contender& c) {
    std::printf("  %s:\n   ", c.name);
    printSpread("wall", field(c.runs, &Run::wallMs));
    printSpread("; CPU", field(c.runs, &Run::cpuMs));
    printSpread("; main thread's CPU", field(c.runs, &Run::mainThreadCpuMs));
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // Each line as it comes, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        PlayerFolder player;
        Environment gameEnvironment = player.environment();
        for (const auto& driver : sdlDrivers()) gameEnvironment.push_back(driver);
        std::vector<Contender> contenders = {
            {"game (tinselor, intro music)", {besideThisProgram("tinselor")}, gameEnvironment, {}},
            {"bare SDL (bare_sdl_sound, menu music WAV)",
             {besideThisProgram("bare_sdl_sound"), besideThisProgram("sounds") + "/menu/menu.wav"},
             sdlDrivers(),
             {}}};

        std::printf("load average before: %s\n", loadAverage().c_str());
        // A first run of each, not counted, brings the programs and the sound files into memory.
        for (const Contender& c : contenders) timeToFirstSound(c);
        for (int round = 0; round < rounds; ++round) {
            // Each goes first in half the rounds.
            for (size_t i = 0; i < contenders.size(); ++i) {
                Contender& c = contenders[(i + static_cast<size_t>(round)) % contenders.size()];
                c.runs.push_back(timeToFirstSound(c));
            }
        }
        std::printf("exec to the first sample that is not silence, %d rounds (median, least to most):\n", rounds);
        for (const Contender& c : contenders) printFigures(c);
        const auto ratio = [&](double Run::*member) {
            return median(field(contenders[0].runs, member)) / median(field(contenders[1].runs, member));
        };
        std::printf("game / bare SDL (medians): wall %.2fx, CPU %.2fx, main thread's CPU %.2fx\n", ratio(&Run::wallMs),
                    ratio(&Run::cpuMs), ratio(&Run::mainThreadCpuMs));
        std::printf("load average after: %s\n", loadAverage().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_time: %s\n", e.what());
        return 1;
    }
    return 0;
}
