// How much of one core the game uses while it waits in a menu: the game thread blocked in
// `while (!done) pump.wait();` with the real window, pump and audio device open. Beside it, in
// turns in the same run, a bare SDL program: an audio device with the same buffer whose callback
// writes silence, and a thread blocked in SDL_WaitEvent. The ratio is what to read.
// Run it under a display, e.g. `SDL_AUDIODRIVER=dummy xvfb-run -a build/idle_cpu`.
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <cstring>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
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

struct Usage {
    double processPercent;
    double threadPercent;
};

// Runs `waitLoop` on this thread for MeasureSeconds, `stop` ending it from another thread.
template <class WaitLoop, class Stop>
Usage measureWhile(WaitLoop&& waitLoop, Stop&& stop) {
    std::atomic<bool> done{false};
    const auto start = std::chrono::steady_clock::now();
    const double processBefore = cpuSeconds(RUSAGE_SELF), threadBefore = cpuSeconds(RUSAGE_THREAD);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::seconds(MeasureSeconds));
        done = true;
        stop();
    });
    waitLoop(done);
    stopper.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {(cpuSeconds(RUSAGE_SELF) - processBefore) / wall * 100,
            (cpuSeconds(RUSAGE_THREAD) - threadBefore) / wall * 100};
}

Usage measureGame(const char* what, SdlEventPump& pump, const int& ticks) {
    long returns = 0;
    const int ticksBefore = ticks;
    const Usage usage = measureWhile(
        [&](std::atomic<bool>& done) {
            while (!done) {
                pump.wait();
                ++returns;
            }
        },
        [&] { pump.wake(); });
    std::printf("%s: process %.3f %% of one core, game thread %.3f %%, %ld wait() returns, %d ticks\n", what,
                usage.processPercent, usage.threadPercent, returns, ticks - ticksBefore);
    return usage;
}

void SDLCALL writeSilence(void*, Uint8* stream, int bytes) { std::memset(stream, 0, static_cast<size_t>(bytes)); }

// The bare SDL program: SDL's own silence, nothing of ours. Null when it cannot open the device.
std::optional<Usage> measureBareSdl() {
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 256;  // the buffer SdlAudioOutput asks for
    wanted.callback = writeSilence;
    SDL_AudioSpec granted{};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::nullopt;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::nullopt;
    }
    SDL_PauseAudioDevice(device, 0);
    const Usage usage = measureWhile(
        [](std::atomic<bool>& done) {
            SDL_Event event;
            while (!done) SDL_WaitEvent(&event);
        },
        [] {
            SDL_Event event{};
            event.type = SDL_USEREVENT;
            SDL_PushEvent(&event);
        });
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::printf("bare SDL, silent callback, same buffer: process %.3f %% of one core\n", usage.processPercent);
    return usage;
}

}  // namespace

int main() {
    SteadyClock clock;
    SdlEventPump pump(clock);
    SdlWindow window;
    pump.setRedrawHandler([&window] { window.redraw(); });
    window.show("Form1");
    window.setLabels({{"Tinselor", {255, 255, 255}, {0, 0, 0}, 72, true}});
    std::string error;
    int ticks = 0;
    std::vector<std::unique_ptr<Timer>> timers;
    for (int i = 0; i < 4; ++i) {
        timers.push_back(pump.createTimer());
        timers.back()->setInterval(300);
        timers.back()->setHandler([&ticks] { ++ticks; });
    }
    // Let the window settle so its first expose and focus events are not counted.
    for (int i = 0; i < 50; ++i) {
        pump.yieldOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    for (int round = 1; round <= 2; ++round) {
        const std::optional<Usage> bare = measureBareSdl();
        if (!bare) {
            std::fprintf(stderr, "idle_cpu: no audio output for the bare SDL program: %s\n", SDL_GetError());
            return 1;
        }
        SdlAudioOutput audio([&pump] { pump.wake(); });
        if (!audio.open(error)) {
            std::fprintf(stderr, "idle_cpu: no audio output: %s\n", error.c_str());
            return 1;
        }
        const Usage game = measureGame("game in a silent menu, 4 timers, none enabled", pump, ticks);
        std::printf("round %d: game / bare SDL = %.2fx\n", round, game.processPercent / bare->processPercent);
        if (round == 2) {
            timers[0]->setEnabled(true);
            measureGame("game in a silent menu, one 300 ms timer enabled", pump, ticks);
            timers[0]->setEnabled(false);
        }
        audio.close();
    }
    return 0;
}
