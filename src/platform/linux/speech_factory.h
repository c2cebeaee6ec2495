#pragma once
#include <functional>
#include <memory>

#include "platform/audio_output.h"
#include "platform/settings_store.h"
#include "platform/speech.h"

namespace tinselor {

// espeak-ng through our own mixer, unless the player asks for their speech-dispatcher voice with
// TINSELOR_SPEECH=speechd or the setting "speech" = "speechd" (the variable, when set, wins).
// When speech-dispatcher cannot be reached, or stops answering later, espeak-ng takes over and
// says so aloud before its first text (and on standard error for whoever reads it).
// `wake` must be safe from any thread: speech-dispatcher reports the end of a speech on its own.
std::unique_ptr<Speech> makeSpeech(AudioOutput& audio, SettingsStore& settings, std::function<void()> wake);

// A speech-dispatcher voice (null when it could not be reached) with espeak-ng standing by to take
// over, and to say so, once it stops answering.
std::unique_ptr<Speech> withEspeakFallback(AudioOutput& audio, std::unique_ptr<Speech> desktop);

}  // namespace tinselor
