#include "platform/linux/espeak_speech.h"

#include <atomic>
#include <future>
#include <mutex>

#include "platform/espeak/espeak_engine.h"
#include "platform/linux/speech_resampler.h"
#include "platform/mixer/mixer.h"

// espeak-ng asks pcaudiolib for a sound-server client as it starts, even when it is only asked
// for samples, as here: the client connects to PulseAudio (or opens an ALSA device) and, without
// XDG_RUNTIME_DIR, leaves a /tmp/pulse-... folder behind at every start. Ours is the definition
// the dynamic linker binds that call to, so no client is made; espeak-ng then plays nothing
// itself, which it never has to: our own mixer plays what it renders.
extern "C" struct audio_object* create_audio_device_object(const char*, const char*, const char*) { return nullptr; }

namespace tinselor {
namespace {

// espeak-ng is one engine per process, so every instance shares it and takes turns.
std::mutex engineLock;
// Set once a voice of it is made: a player who hears the desktop's voice has no use for it.
std::atomic<bool> engineUsed{false};

// Starting the engine reads every voice file it has, a tenth of a second and more: it starts on a
// thread of its own (see EspeakSpeech::startEngineIfUsed), and the first call that needs it waits
// for it. Its sample rate, 0 when it cannot start (no voice data, for instance).
std::shared_future<int> engineStarted() {
    static const std::shared_future<int> started = std::async(std::launch::async, startEspeakEngine).share();
    return started;
}

}  // namespace

void EspeakSpeech::startEngineIfUsed() {
    if (engineUsed) engineStarted();
}

EspeakSpeech::EspeakSpeech(AudioOutput& audio) : RenderedSpeech(audio) { engineUsed = true; }

bool EspeakSpeech::available() { return engineStarted().get() != 0; }

bool EspeakSpeech::render(const std::string& text, int wordsPerMinute, std::vector<int16_t>& samples) {
    std::vector<int16_t> rendered;
    {
        std::lock_guard lock(engineLock);
        if (!renderWithEspeak(text, wordsPerMinute, rendered)) return false;
    }
    samples = resampleSpeech(rendered, engineStarted().get(), Mixer::kOutputRate);
    return true;
}

}  // namespace tinselor
