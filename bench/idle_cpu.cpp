// How much of the machine the game costs while it waits in its main menu with the menu music
// looping, beside a bare SDL program that loops the same recording through a plain callback
// (bare_sdl_sound): both run at once, measured over the same windows, so the load of the machine
// falls on both alike. The ratio is what to read.
//
// The game is the real program (tinselor beside this bench, with the sound folder beside it),
// in a player folder of its own; it waits out its intro, says the menu's first entry, and from
// then on only the music plays. SDL's dummy drivers are used unless SDL_AUDIODRIVER and
// SDL_VIDEODRIVER say otherwise.
//   build/idle_cpu [WINDOWS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/child_program.h"

namespace {

using namespace tinselor::bench;
using namespace std::chrono_literals;

constexpr auto Window = 5s;
// Long enough for the menu's first entry to be said after it starts.
constexpr auto PromptEnds = 5s;
constexpr auto MenuTimeout = 120s;

bool traceShows(const std::string& path, const std::string& text) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void waitForMenu(ChildProgram& game, const std::string& trace) {
    const auto until = std::chrono::steady_clock::now() + MenuTimeout;
    while (!traceShows(trace, "play menu/main1.wav")) {
        if (!game.running()) throw std::runtime_error("the game ended before its main menu; trace in " + trace);
        if (std::chrono::steady_clock::now() > until) throw std::runtime_error("no main menu; trace in " + trace);
        std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(PromptEnds);
}

double percentOfOneCore(int64_t cpuNs, int64_t wallNs) { return 100.0 * static_cast<double>(cpuNs) / wallNs; }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int windows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    // Each line as it comes, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        const std::string sounds = besideThisProgram("sounds");
        PlayerFolder player;
        const std::string trace = (player.path() / "trace.txt").string();
        Environment gameEnvironment = player.environment();
        for (const auto& driver : sdlDrivers()) gameEnvironment.push_back(driver);

        std::printf("load average before: %s\n", loadAverage().c_str());
        ChildProgram game({besideThisProgram("tinselor"), "--trace", trace}, gameEnvironment);
        waitForMenu(game, trace);
        ChildProgram bare({besideThisProgram("bare_sdl_sound"), sounds + "/menu/menu.wav"}, sdlDrivers());
        std::this_thread::sleep_for(1s);  // past its start-up

        int64_t gameTotal = 0, bareTotal = 0, wallTotal = 0;
        std::vector<double> ratios;
        for (int w = 1; w <= windows; ++w) {
            const int64_t wall0 = monotonicNs(), game0 = game.cpuNs(), bare0 = bare.cpuNs();
            std::this_thread::sleep_for(Window);
            const int64_t gameNs = game.cpuNs() - game0, bareNs = bare.cpuNs() - bare0, wallNs = monotonicNs() - wall0;
            if (!game.running() || !bare.running()) throw std::runtime_error("a contender ended during the run");
            gameTotal += gameNs;
            bareTotal += bareNs;
            wallTotal += wallNs;
            ratios.push_back(static_cast<double>(gameNs) / static_cast<double>(bareNs));
            std::printf("window %d: game %.3f %% of one core, bare SDL %.3f %%, game / bare %.2fx (load %s)\n", w,
                        percentOfOneCore(gameNs, wallNs), percentOfOneCore(bareNs, wallNs), ratios.back(),
                        loadAverage().c_str());
        }
        std::printf(
            "game in its main menu, music looping: %.3f %% of one core; bare SDL looping the same recording: %.3f %%\n",
            percentOfOneCore(gameTotal, wallTotal), percentOfOneCore(bareTotal, wallTotal));
        std::printf(
            "game / bare SDL: %.2fx over all %d windows of %lld s, median window %.2fx, spread %.2fx to %.2fx\n",
            static_cast<double>(gameTotal) / static_cast<double>(bareTotal), windows,
            static_cast<long long>(Window.count()), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
            *std::max_element(ratios.begin(), ratios.end()));
        std::printf("load average after: %s\n", loadAverage().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "idle_cpu: %s\n", e.what());
        return 1;
    }
    return 0;
}
