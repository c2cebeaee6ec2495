// What the mixer costs on the audio thread, and how long a play() waits before it is mixed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "platform/mixer/mixer.h"

namespace tinselor {
namespace {

// The device buffer SdlAudioOutput asks for.
constexpr int kDeviceBufferFrames = 256;

std::shared_ptr<const PcmSound> tone(int rate, int channels, double hz, double seconds) {
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = rate;
    sound->channels = channels;
    const int frames = static_cast<int>(rate * seconds);
    for (int i = 0; i < frames; ++i) {
        const double s = 8000.0 * std::sin(2 * std::numbers::pi * hz * i / rate);
        for (int c = 0; c < channels; ++c) sound->samples.push_back(static_cast<int16_t>(s));
    }
    return sound;
}

// Sixteen looping voices, as in a busy level: falling gifts, the sleigh, music, footsteps. Before
// every buffer four of them change rate, pan and volume, so gain glides are always running.
void BM_SixteenChangingLoopingVoices(benchmark::State& state) {
    const int bufferFrames = static_cast<int>(state.range(0));
    Mixer mixer;
    const int rates[] = {11025, 22050, 44100, 48000};
    std::vector<std::unique_ptr<Voice>> voices;
    for (int i = 0; i < 16; ++i) {
        voices.push_back(mixer.createVoice(tone(rates[i % 4], 1 + i % 2, 220.0 + 37 * i, 0.5 + 0.1 * i), "voice"));
        voices.back()->play(true);
    }
    std::vector<int16_t> out(2 * static_cast<size_t>(bufferFrames));
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) {
            Voice& v = *voices[(turn * 4 + k) % 16];
            v.setFrequency(8000 + (turn * 977 + k * 3001) % 80000);
            v.setPan(((turn * 613 + k * 1999) % 20001) - 10000);
            v.setVolume(-((turn * 211 + k * 401) % 3000));
        }
        ++turn;
        mixer.render(out.data(), bufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * bufferFrames);
    // Shown as time per output frame (all sixteen voices mixed), with its SI prefix.
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(bufferFrames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SixteenChangingLoopingVoices)->Arg(kDeviceBufferFrames)->Arg(1024);

// A play() is picked up by the next render: the first frame of that render carries the voice.
// The wait for that render is at most one device buffer, which is the worst case reported.
void BM_PlayToFirstMixedFrame(benchmark::State& state) {
    Mixer mixer;
    auto voice = mixer.createVoice(tone(22050, 1, 440.0, 1.0), "prompt");
    std::vector<int16_t> out(2 * kDeviceBufferFrames);
    int firstFrame = -1;
    for (auto _ : state) {
        voice->stop();
        voice->setPositionFrames(100);  // a frame whose sample is not zero
        mixer.render(out.data(), kDeviceBufferFrames);
        voice->play(false);
        mixer.render(out.data(), kDeviceBufferFrames);
        const auto loud = std::find_if(out.begin(), out.end(), [](int16_t s) { return s != 0; });
        firstFrame = loud == out.end() ? -1 : static_cast<int>((loud - out.begin()) / 2);
    }
    const double worstFrames = kDeviceBufferFrames + firstFrame;
    state.counters["first_frame_in_render"] = firstFrame;
    state.counters["worst_wait_frames"] = worstFrames;
    state.counters["worst_wait_ms"] = worstFrames * 1000.0 / Mixer::kOutputRate;
}
BENCHMARK(BM_PlayToFirstMixedFrame);

// The same wait measured in real time: a thread renders one device buffer every 5.8 ms, as SDL's
// audio thread does, and the game thread calls play() at a random moment between two buffers.
// The time reported is from play() to the end of the render that mixed the voice.
void BM_PlayToMixedRealTime(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Mixer mixer;
    auto voice = mixer.createVoice(tone(22050, 1, 440.0, 1.0), "prompt");
    std::mutex mutex;
    std::condition_variable heard;
    bool armed = false;
    Clock::time_point mixedAt;
    std::atomic<bool> running{true};
    const auto period = std::chrono::nanoseconds(1'000'000'000LL * kDeviceBufferFrames / Mixer::kOutputRate);
    std::thread audio([&] {
        std::vector<int16_t> out(2 * kDeviceBufferFrames);
        auto next = Clock::now();
        while (running) {
            mixer.render(out.data(), kDeviceBufferFrames);
            const bool loud = std::any_of(out.begin(), out.end(), [](int16_t s) { return s != 0; });
            if (loud) {
                std::lock_guard lock(mutex);
                if (armed) {
                    armed = false;
                    mixedAt = Clock::now();
                    heard.notify_all();
                }
            }
            next += period;
            std::this_thread::sleep_until(next);
        }
    });
    std::mt19937 random(7);
    double worstMs = 0;
    for (auto _ : state) {
        voice->stop();
        voice->setPositionFrames(100);
        std::this_thread::sleep_for(period + std::chrono::microseconds(random() % 5805));
        std::unique_lock lock(mutex);
        armed = true;
        const auto playedAt = Clock::now();
        voice->play(true);
        heard.wait(lock, [&] { return !armed; });
        const double seconds = std::chrono::duration<double>(mixedAt - playedAt).count();
        worstMs = std::max(worstMs, seconds * 1000.0);
        state.SetIterationTime(seconds);
    }
    running = false;
    audio.join();
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_PlayToMixedRealTime)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// Most sounds are loaded anew at each use, so a voice's whole life is on the game thread's path.
void BM_CreatePlayDestroyVoice(benchmark::State& state) {
    Mixer mixer;
    auto sound = tone(22050, 1, 440.0, 0.3);
    for (auto _ : state) {
        auto voice = mixer.createVoice(sound, "step");
        voice->setPan(-1200);
        voice->play(false);
        benchmark::DoNotOptimize(voice.get());
    }
}
BENCHMARK(BM_CreatePlayDestroyVoice);

}  // namespace
}  // namespace tinselor

BENCHMARK_MAIN();
