#include "platform/rendered_speech.h"

#include "platform/embedded_voice.h"
#include "platform/mixer/mixer.h"

namespace tinselor {

RenderedSpeech::RenderedSpeech(AudioOutput& audio) : audio_(audio), wordsPerMinute_(kEmbeddedWordsPerMinute) {}

RenderedSpeech::~RenderedSpeech() { silence(); }

bool RenderedSpeech::speak(const std::string& text, bool interrupt) {
    if (!available()) return false;
    if (interrupt) silence();
    // The engine renders a breath of silence even for nothing, which would hold the caller's wait.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return true;
    std::vector<int16_t> samples;
    if (!render(text, wordsPerMinute_, samples)) return false;
    if (!samples.empty()) playAfterCurrent(std::move(samples));
    return true;
}

bool RenderedSpeech::speaking() const { return voice_ && voice_->playing(); }

void RenderedSpeech::silence() {
    if (voice_) voice_->stop();
    voice_.reset();
    current_.reset();
}

void RenderedSpeech::setVolume(int32_t volume) {
    volume_ = volume;
    if (voice_) voice_->setVolume(volume_);
}

void RenderedSpeech::setRate(int32_t percent) { wordsPerMinute_ = embeddedWordsPerMinute(percent); }

void RenderedSpeech::playAfterCurrent(std::vector<int16_t> samples) {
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
