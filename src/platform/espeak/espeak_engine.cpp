/*
 * Starts espeak-ng in synchronous mode, so speech is rendered into memory instead of played, and
 * collects each text's samples through a callback into the vector the caller passes along as user
 * data. startEspeakEngine must succeed before renderWithEspeak is called.
 */
#include "platform/espeak/espeak_engine.h"

#include <espeak-ng/speak_lib.h>

#include "platform/embedded_voice.h"

namespace tinselor {
namespace {

int collectSamples(short* wav, int count, espeak_EVENT* events) {
    // user_data is the samples vector handed to espeak_Synth; returning 0 lets the engine go on
    // synthesising.
    auto* out = static_cast<std::vector<int16_t>*>(events->user_data);
    if (wav && count > 0 && out) out->insert(out->end(), wav, wav + count);
    return 0;
}

}  // namespace

int startEspeakEngine() {
    const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate <= 0) return 0;
    espeak_SetSynthCallback(collectSamples);
    // The game's voice first, then plain American English, then any English; the engine fails only
    // when all three are refused.
    if (espeak_SetVoiceByName(kEmbeddedVoice) != EE_OK && espeak_SetVoiceByName("en-us") != EE_OK &&
        espeak_SetVoiceByName("en") != EE_OK) {
        return 0;
    }
    return sampleRate;
}

bool renderWithEspeak(const std::string& text, int wordsPerMinute, std::vector<int16_t>& samples) {
    espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
    const espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
    return result == EE_OK;
}

}  // namespace tinselor
