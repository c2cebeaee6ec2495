#include "platform/mixer/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/mixer/levels.h"
#include "platform/mixer/voice_state.h"

namespace tinselor {

struct MixerCore {
    // A voice stopped, sought or destroyed while playing goes on for one glide as a fading copy
    // owned here, so it ends without a click. A copy is live while its `playing` is set; when every
    // slot is busy, the next fade is cut short instead.
    static constexpr int kTails = 16;
    // Recordings that finished copies still hold, taken out under the lock and let go after it.
    using Released = std::array<std::shared_ptr<const PcmSound>, kTails>;

    std::mutex mutex;
    VoiceState* first = nullptr;           // guarded by mutex
    std::array<VoiceState, kTails> tails;  // guarded by mutex
    std::function<void()> onVoiceEnded;
    Mixer::FirstFrameObserver firstFrameObserver;
    // Game thread only; emptied once told.
    std::function<void()> onFirstPlay;
    // Only render() touches these, and render() has one caller at a time.
    std::array<float, 2 * Mixer::kBlockFrames> mix{};
    // Recordings of the voices first heard in the block just mixed, told to the observer after
    // the lock is released. Only compared by the observer, never read, so a recording let go
    // meanwhile does no harm.
    static constexpr int kFirstHeardMax = 16;
    std::array<const PcmSound*, kFirstHeardMax> firstHeard{};
    int firstHeardCount = 0;

    // Runs a game-thread change under the lock, first taking out the recordings that finished
    // copies hold: they are freed after the lock is released, so neither side frees memory while
    // holding it. Creating, stopping, seeking and destroying voices go through here.
    template <class Change>
    void locked(Change&& change) {
        Released released;
        std::lock_guard lock(mutex);
        for (int i = 0; i < kTails; ++i) {
            if (!tails[i].playing) released[i] = std::move(tails[i].sound);
        }
        change();
    }

    // link, unlink and fadeOut run inside locked(); fadeOut relies on it to find every free slot
    // already empty, so that overwriting one frees nothing.
    void link(VoiceState& voice) {
        voice.next = first;
        if (first) first->prev = &voice;
        first = &voice;
    }

    void unlink(VoiceState& voice) {
        if (voice.prev)
            voice.prev->next = voice.next;
        else
            first = voice.next;
        if (voice.next) voice.next->prev = voice.prev;
    }

    void fadeOut(const VoiceState& voice) {
        if (!voice.playing || voice.frames == 0) return;
        for (VoiceState& tail : tails) {
            if (tail.playing) continue;
            tail = voice;
            tail.prev = tail.next = nullptr;
            tail.glideTo({0.0f, 0.0f});
            return;
        }
    }

    // Nothing to mix at all, the usual state in menus between prompts: the callback then only
    // writes silence.
    bool silent() {
        std::lock_guard lock(mutex);
        for (const VoiceState* v = first; v; v = v->next) {
            if (v->playing) return false;
        }
        return std::none_of(tails.begin(), tails.end(), [](const VoiceState& tail) { return tail.playing; });
    }

    // Returns how many voices played once reached their end in this block. A fading copy reaching
    // the end is not one: its voice was stopped or is gone.
    int mixBlock(int frames) {
        std::fill_n(mix.begin(), 2 * frames, 0.0f);
        int ended = 0;
        const bool observed = static_cast<bool>(firstFrameObserver);
        firstHeardCount = 0;
        std::lock_guard lock(mutex);
        for (VoiceState* v = first; v; v = v->next) {
            if (!v->playing) continue;
            const uint64_t startedAt = v->position;
            if (mixVoice(*v, mix.data(), frames)) ++ended;
            // A song still waiting for its decoder mixes nothing and stays unheard.
            if (observed && v->unheard && (v->position != startedAt || !v->playing)) noteFirstHeard(*v);
        }
        for (VoiceState& tail : tails) {
            if (!tail.playing) continue;
            mixVoice(tail, mix.data(), std::min(frames, tail.rampLeft));
            if (tail.rampLeft == 0) tail.playing = false;
        }
        return ended;
    }

    void noteFirstHeard(VoiceState& voice) {
        voice.unheard = false;
        if (firstHeardCount < kFirstHeardMax) firstHeard[firstHeardCount++] = voice.sound.get();
    }
};

namespace {

// Many loud voices add up past full scale; cutting them off there is heard as crackle. Below
// the knee the mix passes untouched, so one recording at its own level is never changed; above
// it, the curve knee + r * u / (1 + u), u = (|x| - knee) / r, leaves the knee with the same
// slope and bends the peaks towards a ceiling just under full scale (knee + r), which the
// output then never reaches, however many voices play. A division rather than tanh keeps it as
// cheap as the clamp it replaces.
constexpr float kKnee = 0.85f * 32767.0f;
constexpr float kRoom = 32512.0f - kKnee;

float softClip(float sample) {
    const float magnitude = std::fabs(sample);
    if (magnitude <= kKnee) return sample;
    const float u = (magnitude - kKnee) / kRoom;
    return std::copysign(kKnee + kRoom * (u / (1.0f + u)), sample);
}

int16_t toSample(float sample) { return static_cast<int16_t>(std::lrint(softClip(sample))); }

// The same curve, computed the same way, and the same rounding (to nearest, ties to even),
// eight at a time.
void shapeAll(const float* mix, int16_t* out, int samples) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 knee = _mm_set1_ps(kKnee), room = _mm_set1_ps(kRoom), one = _mm_set1_ps(1.0f);
    const __m128 signBit = _mm_set1_ps(-0.0f);
    const auto shaped = [&](const float* at) {
        const __m128 x = _mm_loadu_ps(at);
        const __m128 magnitude = _mm_andnot_ps(signBit, x);
        const __m128 over = _mm_cmpgt_ps(magnitude, knee);
        const __m128 u = _mm_div_ps(_mm_max_ps(_mm_sub_ps(magnitude, knee), _mm_setzero_ps()), room);
        const __m128 bent = _mm_add_ps(knee, _mm_mul_ps(room, _mm_div_ps(u, _mm_add_ps(one, u))));
        const __m128 signedBent = _mm_or_ps(bent, _mm_and_ps(signBit, x));
        return _mm_cvtps_epi32(_mm_or_ps(_mm_and_ps(over, signedBent), _mm_andnot_ps(over, x)));
    };
    for (; i + 8 <= samples; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(shaped(mix + i), shaped(mix + i + 4)));
#endif
    for (; i < samples; ++i) out[i] = toSample(mix[i]);
}

// The game thread's handle. The settings it was given are kept here too, so reading them back
// needs no lock; what the audio thread changes (playing, position) is read under the lock.
class MixerVoice final : public Voice {
public:
    MixerVoice(std::shared_ptr<MixerCore> core, std::shared_ptr<const PcmSound> sound)
        : core_(std::move(core)), state_(std::move(sound)) {
        frequency_ = clampFrequency(state_.sound ? state_.sound->sampleRate : Mixer::kOutputRate);
        state_.setRate(frequency_, Mixer::kOutputRate);
        state_.setTarget(stereoGain(volume_, pan_));
        core_->locked([&] { core_->link(state_); });
    }

    // Once unlinked, the audio thread cannot reach the state any more, only the mixer's fading
    // copy of it, so the memory can go.
    ~MixerVoice() override {
        core_->locked([&] {
            core_->unlink(state_);
            core_->fadeOut(state_);
        });
    }

    void play(bool loop) override {
        {
            std::lock_guard lock(core_->mutex);
            state_.start(loop);
        }
        if (core_->onFirstPlay) std::exchange(core_->onFirstPlay, {})();
    }

    void stop() override {
        core_->locked([&] {
            core_->fadeOut(state_);
            state_.playing = false;
        });
    }

    bool playing() const override {
        std::lock_guard lock(core_->mutex);
        return state_.playing;
    }

    bool looping() const override {
        std::lock_guard lock(core_->mutex);
        return state_.playing && state_.looping;
    }

    void setVolume(int32_t volume) override {
        volume_ = clampVolume(volume);
        retarget();
    }
    int32_t volume() const override { return volume_; }

    void setPan(int32_t pan) override {
        pan_ = clampPan(pan);
        retarget();
    }
    int32_t pan() const override { return pan_; }

    void setFrequency(int32_t hz) override {
        frequency_ = clampFrequency(hz);
        std::lock_guard lock(core_->mutex);
        state_.setRate(frequency_, Mixer::kOutputRate);
    }
    int32_t frequency() const override { return frequency_; }

    int64_t positionFrames() const override {
        std::lock_guard lock(core_->mutex);
        return state_.positionFrames();
    }

    // A jump while playing fades the old place out and the new one in.
    void setPositionFrames(int64_t frame) override {
        core_->locked([&] {
            if (state_.playing) {
                core_->fadeOut(state_);
                state_.gain = {0.0f, 0.0f};
                state_.glideTo(state_.target);
            }
            state_.setPositionFrames(frame);
        });
    }

private:
    void retarget() {
        const StereoGain wanted = stereoGain(volume_, pan_);
        std::lock_guard lock(core_->mutex);
        state_.setTarget(wanted);
    }

    std::shared_ptr<MixerCore> core_;
    VoiceState state_;
    int32_t volume_ = kFullLevel;
    int32_t pan_ = 0;
    int32_t frequency_ = Mixer::kOutputRate;
};

}  // namespace

Mixer::Mixer(std::function<void()> onVoiceEnded) : core_(std::make_shared<MixerCore>()) {
    core_->onVoiceEnded = std::move(onVoiceEnded);
}

Mixer::~Mixer() = default;

std::unique_ptr<Voice> Mixer::createVoice(std::shared_ptr<const PcmSound> sound, const std::string& /*name*/) {
    return std::make_unique<MixerVoice>(core_, std::move(sound));
}

void Mixer::observeFirstFrames(FirstFrameObserver observer) { core_->firstFrameObserver = std::move(observer); }

void Mixer::onFirstPlay(std::function<void()> told) { core_->onFirstPlay = std::move(told); }

void Mixer::render(int16_t* stereoOut, int frames) {
    if (core_->silent()) {
        std::fill_n(stereoOut, 2 * frames, int16_t{0});
        return;
    }
    while (frames > 0) {
        const int block = std::min(frames, kBlockFrames);
        const int ended = core_->mixBlock(block);
        shapeAll(core_->mix.data(), stereoOut, 2 * block);
        for (int i = 0; i < core_->firstHeardCount; ++i) core_->firstFrameObserver(core_->firstHeard[i]);
        if (core_->onVoiceEnded) {
            for (int i = 0; i < ended; ++i) core_->onVoiceEnded();
        }
        stereoOut += 2 * block;
        frames -= block;
    }
}

}  // namespace tinselor
