#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tinselor {

// The game's text voice as espeak-ng speaks it: one engine per process, shared by the desktop's
// embedded voice and the browser's voice worker, so both read the score lists the same way.

// Starts the engine on its voice data (the system's on the desktop, the worker's own files in the
// browser) with the game's voice; the engine's sample rate, or 0 when it cannot start.
int startEspeakEngine();

// Renders `text` at `wordsPerMinute` into `samples`, mono at the engine's rate; false on failure.
// Not safe from two threads at once: the engine is one.
bool renderWithEspeak(const std::string& text, int wordsPerMinute, std::vector<int16_t>& samples);

}  // namespace tinselor
