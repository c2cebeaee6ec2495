#include "platform/sim/recording_audio.h"

#include <algorithm>
#include <cmath>

namespace tinselor::sim {

class RecordingAudio::SimVoice : public Voice {
public:
    SimVoice(RecordingAudio& output, std::shared_ptr<const PcmSound> sound, std::string name)
        : output_(output), sound_(std::move(sound)), name_(std::move(name)), rate_(sound_->sampleRate) {
        output_.voices_.push_back(this);
    }
    ~SimVoice() override {
        settle();
        output_.log(AudioEvent::Op::Release, name_, playing_ ? 1 : 0);
        auto& voices = output_.voices_;
        voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
    }

    void play(bool loop) override {
        settle();
        if (!playing_) {
            playing_ = true;
            anchorMs_ = now();
        }
        loop_ = loop;
        output_.log(AudioEvent::Op::Play, name_, loop ? 1 : 0);
        for (auto& listener : output_.playListeners_) listener(name_);
    }
    void stop() override {
        settle();
        anchorPosition_ = position();
        anchorMs_ = now();
        playing_ = false;
        output_.log(AudioEvent::Op::Stop, name_, 0);
    }
    bool playing() const override {
        settle();
        return playing_;
    }
    bool looping() const override { return playing() && loop_; }
    void setVolume(int32_t volume) override {
        volume_ = std::clamp(volume, -10000, 0);
        output_.log(AudioEvent::Op::SetVolume, name_, volume_);
    }
    int32_t volume() const override { return volume_; }
    void setPan(int32_t pan) override {
        pan_ = std::clamp(pan, -10000, 10000);
        output_.log(AudioEvent::Op::SetPan, name_, pan_);
    }
    int32_t pan() const override { return pan_; }
    void setFrequency(int32_t hz) override {
        reanchor();
        rate_ = std::clamp(hz, 100, 200000);
        output_.log(AudioEvent::Op::SetFrequency, name_, rate_);
    }
    int32_t frequency() const override { return rate_; }
    int64_t positionFrames() const override {
        settle();
        return static_cast<int64_t>(std::floor(position()));
    }
    void setPositionFrames(int64_t frame) override {
        settle();
        anchorPosition_ = static_cast<double>(std::clamp<int64_t>(frame, 0, sound_->frames()));
        anchorMs_ = now();
    }

    // When this voice, played once, reaches its end; nothing for a stopped or looping voice.
    std::optional<double> endMs() const {
        if (!playing_ || loop_) return std::nullopt;
        return anchorMs_ + (static_cast<double>(sound_->frames()) - anchorPosition_) * 1000.0 / rate_;
    }

    const std::string& name() const { return name_; }

    // A voice played once that has passed its end stops and goes back to the start.
    void settle() const {
        const auto end = endMs();
        if (!end || now() < *end) return;
        playing_ = false;
        anchorPosition_ = 0;
        anchorMs_ = now();
        output_.log(AudioEvent::Op::End, name_, static_cast<int64_t>(std::ceil(*end)));
    }

private:
    int64_t now() const { return output_.clock_.nowMs(); }
    double position() const {
        if (!playing_) return anchorPosition_;
        double pos = anchorPosition_ + static_cast<double>(now() - anchorMs_) * rate_ / 1000.0;
        const double frames = static_cast<double>(std::max<int64_t>(sound_->frames(), 1));
        return loop_ ? std::fmod(pos, frames) : std::min(pos, frames);
    }
    void reanchor() {
        settle();
        anchorPosition_ = position();
        anchorMs_ = now();
    }

    RecordingAudio& output_;
    std::shared_ptr<const PcmSound> sound_;
    std::string name_;
    int32_t rate_;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    bool loop_ = false;
    mutable bool playing_ = false;
    mutable double anchorPosition_ = 0;
    mutable int64_t anchorMs_ = 0;
};

RecordingAudio::RecordingAudio(const VirtualClock& clock) : clock_(clock) {}
RecordingAudio::~RecordingAudio() = default;

bool RecordingAudio::open(std::string& error) {
    if (openFailure_) {
        error = *openFailure_;
        return false;
    }
    opened_ = true;
    return true;
}

std::unique_ptr<Voice> RecordingAudio::createVoice(std::shared_ptr<const PcmSound> sound, const std::string& name) {
    return std::make_unique<SimVoice>(*this, std::move(sound), name);
}

std::optional<int64_t> RecordingAudio::nextEndMs() const {
    std::optional<int64_t> next;
    for (const SimVoice* voice : voices_) {
        voice->settle();
        if (auto end = voice->endMs()) {
            const auto ms = static_cast<int64_t>(std::ceil(*end));
            if (!next || ms < *next) next = ms;
        }
    }
    return next;
}

void RecordingAudio::log(AudioEvent::Op op, const std::string& name, int64_t value) {
    events_.push_back({clock_.nowMs(), op, name, value});
}

std::vector<std::string> RecordingAudio::played() const {
    std::vector<std::string> names;
    for (const auto& e : events_) {
        if (e.op == AudioEvent::Op::Play) names.push_back(e.name);
    }
    return names;
}

std::vector<std::string> RecordingAudio::playing() const {
    std::vector<std::string> names;
    for (const SimVoice* voice : voices_) {
        if (voice->playing()) names.push_back(voice->name());
    }
    return names;
}

}  // namespace tinselor::sim
