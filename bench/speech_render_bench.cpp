/*
 * Times with Google Benchmark how long EspeakSpeech::speak takes for three sentences of growing
 * length, reported in milliseconds. Each benchmark builds one speech object over an output whose
 * createVoice returns no voice, and then calls speak repeatedly.
 */
#include <benchmark/benchmark.h>

#include "platform/linux/espeak_speech.h"

namespace {

using namespace tinselor;

// Rendering is all that speak() costs the game thread; no voice is played.
class NoAudio : public AudioOutput {
public:
    bool open(std::string&) override { return true; }
    void close() override {}
    std::unique_ptr<Voice> createVoice(std::shared_ptr<const PcmSound>, const std::string&) override { return nullptr; }
};

void speakSentence(benchmark::State& state, const char* text) {
    NoAudio audio;
    EspeakSpeech speech(audio);
    // DoNotOptimize keeps each result in use so the call cannot be dropped; every call passes true
    // as the second argument.
    for (auto _ : state) benchmark::DoNotOptimize(speech.speak(text, true));
}

BENCHMARK_CAPTURE(speakSentence, short_prompt, "Level two.")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(speakSentence, score, "You have 3 lives left and 12500 points.")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(speakSentence, long_menu,
                  "Welcome to the game. Press Enter to start a new game, or Escape to leave. "
                  "Use the arrow keys to choose a menu item.")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
