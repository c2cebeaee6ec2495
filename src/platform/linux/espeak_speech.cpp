#include "platform/linux/espeak_speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <vector>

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

// The voice reads names and scores, which the player must catch at the first hearing. The formant
// voices, female 4 among them (the closest in pitch to the recorded prompts' speaker), were so
// poorly understood by a speech recogniser that it heard more wrong words than were said
// (tools/sounds/measure-prompts --text-voice); the Klatt variants, a different synthesiser,
// were the best understood, and variant 3 at 150 words a minute the best of them.
constexpr const char* kVoice = "en-us+klatt3";
constexpr int kWordsPerMinute = 150;

int collectSamples(short* wav, int count, espeak_EVENT* events) {
    auto* out = static_cast<std::vector<int16_t>*>(events->user_data);
    if (wav && count > 0 && out) out->insert(out->end(), wav, wav + count);
    return 0;
}

// The engine's sample rate, or 0 when it cannot start (no voice data, for instance).
int startEngine() {
    static const int rate = [] {
        const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (sampleRate <= 0) return 0;
        espeak_SetSynthCallback(collectSamples);
        if (espeak_SetVoiceByName(kVoice) != EE_OK && espeak_SetVoiceByName("en-us") != EE_OK &&
            espeak_SetVoiceByName("en") != EE_OK) {
            return 0;
        }
        return sampleRate;
    }();
    return rate;
}

// Starting the engine reads every voice file it has, a tenth of a second and more: it starts on a
// thread of its own (see EspeakSpeech::startEngineIfUsed), and the first call that needs it waits for it.
std::shared_future<int> engineStarted() {
    static const std::shared_future<int> started = std::async(std::launch::async, startEngine).share();
    return started;
}

// Each voice keeps its own rate and the one engine is set to it before every text.
bool render(const std::string& text, int wordsPerMinute, std::vector<int16_t>& samples) {
    std::lock_guard lock(engineLock);
    espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
    const espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
    return result == EE_OK;
}

}  // namespace

void EspeakSpeech::startEngineIfUsed() {
    if (engineUsed) engineStarted();
}

EspeakSpeech::EspeakSpeech(AudioOutput& audio) : audio_(audio), wordsPerMinute_(kWordsPerMinute) { engineUsed = true; }

EspeakSpeech::~EspeakSpeech() { silence(); }

bool EspeakSpeech::speak(const std::string& text, bool interrupt) {
    const int sampleRate = engineStarted().get();
    if (sampleRate == 0) return false;
    if (interrupt) silence();
    // The engine renders a breath of silence even for nothing, which would hold the caller's wait.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return true;
    std::vector<int16_t> samples;
    if (!render(text, wordsPerMinute_, samples)) return false;
    samples = resampleSpeech(samples, sampleRate, Mixer::kOutputRate);
    if (!samples.empty()) playAfterCurrent(std::move(samples));
    return true;
}

bool EspeakSpeech::speaking() const { return voice_ && voice_->playing(); }

void EspeakSpeech::silence() {
    if (voice_) voice_->stop();
    voice_.reset();
    current_.reset();
}

void EspeakSpeech::setVolume(int32_t volume) {
    volume_ = volume;
    if (voice_) voice_->setVolume(volume_);
}

void EspeakSpeech::setRate(int32_t percent) {
    wordsPerMinute_ = kWordsPerMinute * (100 + std::clamp(percent, -50, 100)) / 100;
}

void EspeakSpeech::playAfterCurrent(std::vector<int16_t> samples) {
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = Mixer::kOutputRate;
    sound->channels = 1;
    if (speaking()) {
        // The unheard rest of what is being said goes first, in one new voice, so the whole queue
        // plays on even if nobody asks whether speech is still going.
        voice_->stop();
        const auto heard = static_cast<size_t>(voice_->positionFrames());
        sound->samples.reserve(current_->samples.size() - heard + samples.size());
        sound->samples.assign(current_->samples.begin() + static_cast<std::ptrdiff_t>(heard), current_->samples.end());
        sound->samples.insert(sound->samples.end(), samples.begin(), samples.end());
    } else {
        sound->samples.assign(samples.begin(), samples.end());
    }
    auto voice = audio_.createVoice(sound, "speech");
    if (!voice) return;
    voice->setVolume(volume_);
    voice->play(false);
    voice_ = std::move(voice);
    current_ = std::move(sound);
}

}  // namespace tinselor
