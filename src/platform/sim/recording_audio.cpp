/*
 * Plays nothing and instead works out each voice's position from the virtual clock, logging every
 * operation with the time it happened. A voice's position is an anchor, a frame at a clock time,
 * plus the elapsed time multiplied by its rate. Any change of rate, play state or position first
 * re-anchors, so the time before the change is counted under the old settings. Voices add
 * themselves to voices_ and remove themselves on destruction, which lets nextEndMs() find the
 * earliest end still to come. A one-shot voice is stopped lazily by settle() whenever it is
 * queried after its end has passed.
 */
#include "platform/sim/recording_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/mixer/levels.h"
#include "platform/mixer/mixer.h"

namespace tinselor::sim {

class RecordingAudio::SimVoice : public Voice {
public:
    // A missing recording plays as an empty one, at the output's rate, as in the mixer.
    SimVoice(RecordingAudio& output, std::shared_ptr<const PcmSound> sound, std::string name)
        : output_(output),
          frames_(sound ? sound->frames() : 0),
          name_(std::move(name)),
          rate_(clampFrequency(sound ? sound->sampleRate : Mixer::kOutputRate)) {
        // Registered so that nextEndMs() and playing() see every live voice.
        output_.voices_.push_back(this);
    }
    ~SimVoice() override {
        // Settling first logs an end already passed before the release, and the release value then
        // shows whether the voice was still sounding.
        settle();
        output_.log(AudioEvent::Op::Release, name_, playing_ ? 1 : 0);
        auto& voices = output_.voices_;
        voices.erase(std::remove(voices.begin(), voices.end(), this), voices.end());
    }

    // A playing voice keeps its place and only takes the new loop flag: a looping one told to
    // play once finishes the pass it is in, however many it has played.
    void play(bool loop) override {
        reanchor();
        playing_ = true;
        loop_ = loop;
        output_.log(AudioEvent::Op::Play, name_, loop ? 1 : 0);
        for (auto& listener : output_.playListeners_) listener(name_);
    }
    void stop() override {
        settle();
        // Taken while playing_ is still true, so the frames played up to now are kept.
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
        volume_ = clampVolume(volume);
        output_.log(AudioEvent::Op::SetVolume, name_, volume_);
    }
    int32_t volume() const override { return volume_; }
    void setPan(int32_t pan) override {
        pan_ = clampPan(pan);
        output_.log(AudioEvent::Op::SetPan, name_, pan_);
    }
    int32_t pan() const override { return pan_; }
    void setFrequency(int32_t hz) override {
        reanchor();
        rate_ = clampFrequency(hz);
        output_.log(AudioEvent::Op::SetFrequency, name_, rate_);
    }
    int32_t frequency() const override { return rate_; }
    int64_t positionFrames() const override {
        settle();
        return static_cast<int64_t>(std::floor(position()));
    }
    void setPositionFrames(int64_t frame) override {
        settle();
        // A frame past the end is clamped to it; with 100 frames, 250 becomes 100.
        anchorPosition_ = static_cast<double>(std::clamp<int64_t>(frame, 0, frames_));
        anchorMs_ = now();
    }

    // When this voice, played once, reaches its end; nothing for a stopped or looping voice.
    std::optional<double> endMs() const {
        if (!playing_ || loop_) return std::nullopt;
        // For 44100 frames at 22050 Hz anchored at frame 0 at 1000 ms, the end falls at 1000 +
        // 44100 * 1000 / 22050 = 3000 ms.
        return anchorMs_ + (static_cast<double>(frames_) - anchorPosition_) * 1000.0 / rate_;
    }

    const std::string& name() const { return name_; }

    // A voice played once that has passed its end stops and goes back to the start.
    void settle() const {
        const auto end = endMs();
        if (!end || now() < *end) return;
        playing_ = false;
        anchorPosition_ = 0;
        anchorMs_ = now();
        // The event is logged at the current clock time, which can be later than the end; its
        // value is the end itself, rounded up to a whole millisecond.
        output_.log(AudioEvent::Op::End, name_, static_cast<int64_t>(std::ceil(*end)));
    }

private:
    int64_t now() const { return output_.clock_.nowMs(); }
    double position() const {
        if (!playing_) return anchorPosition_;
        double pos = anchorPosition_ + static_cast<double>(now() - anchorMs_) * rate_ / 1000.0;
        // At least one frame, so an empty recording never divides by zero in fmod.
        const double frames = static_cast<double>(std::max<int64_t>(frames_, 1));
        return loop_ ? std::fmod(pos, frames) : std::min(pos, frames);
    }
    void reanchor() {
        settle();
        anchorPosition_ = position();
        anchorMs_ = now();
    }

    RecordingAudio& output_;
    int64_t frames_;
    std::string name_;
    int32_t rate_;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    bool loop_ = false;
    // Mutable because the const queries settle a voice that has ended.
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
        // Settling first means a voice that has already ended reports no end instead of one in the
        // past.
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
    // Taken from the log, so a voice played twice is listed twice.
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
