// How much of one core the game uses while it waits in a menu: the game thread blocked in
// `while (!done) pump.wait();` with the real window, pump and audio device open.
// Run it under a display, e.g. `SDL_AUDIODRIVER=dummy xvfb-run -a build/idle_cpu`.
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/sdl_audio_output.h"
#include "platform/linux/sdl_event_pump.h"
#include "platform/linux/sdl_window.h"
#include "platform/linux/steady_clock.h"

namespace {

using namespace tinselor;

constexpr int MeasureSeconds = 10;

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void measure(const char* what, SdlEventPump& pump, const SteadyClock& clock, const int& ticks) {
    std::atomic<bool> done{false};
    long returns = 0;
    const int ticksBefore = ticks;
    const int64_t startMs = clock.nowMs();
    const double processBefore = cpuSeconds(RUSAGE_SELF), threadBefore = cpuSeconds(RUSAGE_THREAD);

    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::seconds(MeasureSeconds));
        done = true;
        pump.wake();
    });
    while (!done) {
        pump.wait();
        ++returns;
    }
    stopper.join();

    const double wall = (clock.nowMs() - startMs) / 1000.0;
    const double process = (cpuSeconds(RUSAGE_SELF) - processBefore) / wall * 100;
    const double thread = (cpuSeconds(RUSAGE_THREAD) - threadBefore) / wall * 100;
    std::printf("%s: %.2f s, process %.3f %% of one core, game thread %.3f %%, %ld wait() returns, %d ticks\n", what,
                wall, process, thread, returns, ticks - ticksBefore);
}

}  // namespace

int main() {
    SteadyClock clock;
    SdlEventPump pump(clock);
    SdlWindow window;
    pump.setRedrawHandler([&window] { window.redraw(); });
    window.show("Form1");
    window.setLabels({{"Tinselor", {255, 255, 255}, {0, 0, 0}, 72, true}});
    SdlAudioOutput audio([&pump] { pump.wake(); });
    std::string error;
    if (!audio.open(error)) {
        std::fprintf(stderr, "idle_cpu: no audio output: %s\n", error.c_str());
        return 1;
    }
    // Let the window settle so its first expose and focus events are not counted.
    for (int i = 0; i < 50; ++i) {
        pump.yieldOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    int ticks = 0;
    std::vector<std::unique_ptr<Timer>> timers;
    for (int i = 0; i < 4; ++i) {
        timers.push_back(pump.createTimer());
        timers.back()->setInterval(300);
        timers.back()->setHandler([&ticks] { ++ticks; });
    }
    measure("idle menu, 4 timers, none enabled", pump, clock, ticks);
    timers[0]->setEnabled(true);
    measure("idle menu, one 300 ms timer enabled", pump, clock, ticks);

    audio.close();
    return 0;
}
