/*
 * Chooses the game's text voice: either espeak-ng alone, or speech-dispatcher wrapped in a
 * FallbackSpeech that builds espeak-ng when it is needed.
 */
#include "platform/linux/speech_factory.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/fallback_speech.h"
#include "platform/game_settings.h"
#include "platform/linux/espeak_speech.h"
#include "platform/linux/speechd_speech.h"

namespace tinselor {
namespace {

const char* const kFallbackNotice = "Speech dispatcher cannot be reached. Speaking with the built-in voice.";

bool speechDispatcherWanted(SettingsStore& settings) {
    // A non-empty variable decides on its own: any value other than "speechd" picks espeak-ng,
    // whatever the setting says.
    if (const char* chosen = std::getenv("TINSELOR_SPEECH"); chosen && *chosen) return std::string(chosen) == "speechd";
    return GameSettings(settings).read(Setting::TextVoice) == "speechd";
}

}  // namespace

std::unique_ptr<Speech> makeSpeech(AudioOutput& audio, SettingsStore& settings, std::function<void()> wake) {
    if (!speechDispatcherWanted(settings)) return std::make_unique<EspeakSpeech>(audio);
    std::unique_ptr<Speech> chosen = SpeechdSpeech::create(std::move(wake));
    if (!chosen) std::fprintf(stderr, "speech-dispatcher cannot be reached; speaking with espeak-ng instead.\n");
    // A null voice is still wrapped, so that espeak-ng speaks the fallback notice.
    return withEspeakFallback(audio, std::move(chosen));
}

std::unique_ptr<Speech> withEspeakFallback(AudioOutput& audio, std::unique_ptr<Speech> desktop) {
    const bool reached = desktop != nullptr;
    auto makeEspeak = [&audio, reached]() -> std::unique_ptr<Speech> {
        // The note is printed only for a daemon that was reached; an unreachable one was already
        // reported by makeSpeech.
        if (reached) std::fprintf(stderr, "speech-dispatcher stopped answering; speaking with espeak-ng instead.\n");
        return std::make_unique<EspeakSpeech>(audio);
    };
    return std::make_unique<FallbackSpeech>(std::move(desktop), makeEspeak, kFallbackNotice);
}

}  // namespace tinselor
