// How well a 20 ms timer on the real event pump keeps time over 10 s: the mean period error
// (how far the average gap between ticks is from 20 ms), the drift of the last tick from its
// deadline, and how late single ticks come. Needs no display: only SDL's event queue.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/linux/sdl_event_pump.h"
#include "platform/steady_clock.h"

namespace {

using namespace tinselor;
using Micro = std::chrono::duration<double, std::micro>;

constexpr int IntervalMs = 20;
constexpr int Ticks = 10'000 / IntervalMs;

void measureOnce(int run) {
    SteadyClock clock;
    SdlEventPump pump(clock);
    auto timer = pump.createTimer();
    std::vector<std::chrono::steady_clock::time_point> ticks;
    ticks.reserve(Ticks);
    timer->setHandler([&] { ticks.push_back(std::chrono::steady_clock::now()); });
    timer->setInterval(IntervalMs);
    const auto start = std::chrono::steady_clock::now();
    timer->setEnabled(true);
    while (static_cast<int>(ticks.size()) < Ticks) pump.wait();

    const double spanUs = Micro(ticks.back() - start).count();
    const double meanPeriodMs = spanUs / Ticks / 1000.0;
    double worstLateMs = 0;
    for (int n = 0; n < Ticks; ++n) {
        const double lateMs = Micro(ticks[n] - start).count() / 1000.0 - (n + 1) * IntervalMs;
        worstLateMs = std::max(worstLateMs, lateMs);
    }
    std::printf(
        "run %d: %d ticks of a %d ms timer in %.3f s: mean period %.4f ms, mean period error %+.4f ms "
        "(%+.3f %%), last tick %+.2f ms from its deadline, latest tick %+.2f ms\n",
        run, Ticks, IntervalMs, spanUs / 1e6, meanPeriodMs, meanPeriodMs - IntervalMs,
        (meanPeriodMs - IntervalMs) / IntervalMs * 100, spanUs / 1000.0 - Ticks * IntervalMs, worstLateMs);
}

}  // namespace

int main() {
    for (int run = 1; run <= 2; ++run) measureOnce(run);
    return 0;
}
