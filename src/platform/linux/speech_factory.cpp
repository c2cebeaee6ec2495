#include "platform/linux/speech_factory.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/linux/espeak_speech.h"
#include "platform/linux/speechd_speech.h"

namespace tinselor {
namespace {

bool speechDispatcherWanted(SettingsStore& settings) {
    if (const char* chosen = std::getenv("TINSELOR_SPEECH"); chosen && *chosen)
        return std::string(chosen) == "speechd";
    return settings.read("Quillmoor, QM", "Tinselor", "speech", "") == "speechd";
}

}  // namespace

std::unique_ptr<Speech> makeSpeech(AudioOutput& audio, SettingsStore& settings, std::function<void()> wake) {
    if (speechDispatcherWanted(settings)) {
        if (auto speech = SpeechdSpeech::create(std::move(wake))) return speech;
        std::fprintf(stderr, "speech-dispatcher cannot be reached; speaking with espeak-ng instead.\n");
    }
    return std::make_unique<EspeakSpeech>(audio);
}

}  // namespace tinselor
