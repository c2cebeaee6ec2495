// The browser's voice worker: espeak-ng renders each text the page posts (voice_worker.js), on a
// worker of its own so that neither the page's thread nor the game's waits while it works.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/espeak/espeak_engine.h"

extern "C" {

// The engine's sample rate, 0 when it cannot start; it starts on the first call.
EMSCRIPTEN_KEEPALIVE int tinselor_voice_start() {
    static const int rate = tinselor::startEspeakEngine();
    return rate;
}

// `text` at `wordsPerMinute` as mono samples at the engine's rate, in a buffer the caller frees;
// their number goes to `count`, -1 when the text could not be rendered.
EMSCRIPTEN_KEEPALIVE int16_t* tinselor_voice_render(const char* text, int wordsPerMinute, int32_t* count) {
    std::vector<int16_t> samples;
    if (tinselor_voice_start() == 0 || !tinselor::renderWithEspeak(text, wordsPerMinute, samples)) {
        *count = -1;
        return nullptr;
    }
    auto* copy = static_cast<int16_t*>(std::malloc(samples.size() * sizeof(int16_t) + 2));
    std::memcpy(copy, samples.data(), samples.size() * sizeof(int16_t));
    *count = static_cast<int32_t>(samples.size());
    return copy;
}
}
