#include "platform/mixer/voice_state.h"

#include <algorithm>

#include "platform/mixer/mixer.h"

namespace tinselor {

namespace {

constexpr uint64_t kFractionMask = (uint64_t{1} << VoiceState::kFractionBits) - 1;
constexpr float kFractionScale = 1.0f / static_cast<float>(uint64_t{1} << VoiceState::kFractionBits);

}  // namespace

VoiceState::VoiceState(std::shared_ptr<const PcmSound> pcm) : sound(std::move(pcm)) {
    if (sound && sound->channels > 0) {
        samples = sound->samples.data();
        frames = sound->frames();
        channels = sound->channels;
        framesReady = sound->framesReady.get();
        rightOffset = channels > 1 ? 1 : 0;
    }
}

void VoiceState::setPositionFrames(int64_t frame) {
    position = static_cast<uint64_t>(std::clamp<int64_t>(frame, 0, frames)) << kFractionBits;
}

void VoiceState::setRate(int32_t hz, int outputRate) {
    step = (static_cast<uint64_t>(clampFrequency(hz)) << kFractionBits) / static_cast<uint64_t>(outputRate);
}

void VoiceState::start(bool loop) {
    looping = loop;
    if (playing) return;
    playing = true;
    unheard = true;
    // A recording begins near silence, its middle does not: jumping in there would click.
    if (position == 0) {
        gain = target;
        rampLeft = 0;
    } else {
        gain = {0.0f, 0.0f};
        glideTo(target);
    }
}

void VoiceState::setTarget(StereoGain wanted) {
    if (playing) {
        glideTo(wanted);
        return;
    }
    target = gain = wanted;
    rampLeft = 0;
}

void VoiceState::glideTo(StereoGain wanted) {
    constexpr int kFrames = Mixer::kGlideFrames;
    target = wanted;
    rampLeft = kFrames;
    rampStep = {(wanted.left - gain.left) / kFrames, (wanted.right - gain.right) / kFrames};
}

namespace {

// The frame-by-frame path: the last frame of a glide, the loop seam, or the taper after a single
// play's last frame.
void mixOneFrame(VoiceState& v, float* out) {
    const int64_t index = static_cast<int64_t>(v.position >> VoiceState::kFractionBits);
    const float fraction = static_cast<float>(v.position & kFractionMask) * kFractionScale;
    const int16_t* here = v.samples + index * v.channels;
    float left = here[0];
    float right = here[v.rightOffset];
    // Across the loop seam the next frame is the first one; after a single play's last frame
    // it is silence.
    const int16_t* next = index + 1 < v.frames ? here + v.channels : (v.looping ? v.samples : nullptr);
    if (next) {
        left += (next[0] - left) * fraction;
        right += (next[v.rightOffset] - right) * fraction;
    } else {
        left -= left * fraction;
        right -= right * fraction;
    }
    if (v.rampLeft > 0) {
        if (--v.rampLeft == 0) {
            v.gain = v.target;
        } else {
            v.gain.left += v.rampStep.left;
            v.gain.right += v.rampStep.right;
        }
    }
    out[0] += left * v.gain.left;
    out[1] += right * v.gain.right;
    v.position += v.step;
}

// How many of the next `limit` frames read a frame whose next one is inside the recording. The
// last frame of a glide is left out: it lands on the target exactly, frame by frame.
int steadyFrames(const VoiceState& v, int limit) {
    if (v.rampLeft > 0) limit = std::min(limit, v.rampLeft - 1);
    if (limit <= 0) return 0;
    const uint64_t lastFrame = static_cast<uint64_t>(v.frames - 1) << VoiceState::kFractionBits;
    if (v.position >= lastFrame) return 0;
    const uint64_t fit = (lastFrame - v.position + v.step - 1) / v.step;
    return fit < static_cast<uint64_t>(limit) ? static_cast<int>(fit) : limit;
}

// Whether every frame the next `frames` output frames can read (with the one after, which the
// interpolation reads) is decoded. A recording still being decoded that falls behind is heard as
// a moment of silence, never as a read of samples being written.
bool decodedFarEnough(const VoiceState& v, int frames) {
    const int64_t ready = v.framesReady->load(std::memory_order_acquire);
    if (ready >= v.frames) return true;
    const uint64_t reach = v.position + static_cast<uint64_t>(frames) * v.step;
    return static_cast<int64_t>(reach >> VoiceState::kFractionBits) + 2 <= ready;
}

}  // namespace

bool mixVoice(VoiceState& v, float* mix, int frames, SteadyRunMixer mixSteady) {
    if (v.frames == 0) {
        // Nothing to hear: a voice played once ends at once, so whoever waits for it is not stuck.
        const bool ended = !v.looping;
        if (ended) v.playing = false;
        return ended;
    }
    if (v.framesReady && !decodedFarEnough(v, frames)) return false;
    const uint64_t end = static_cast<uint64_t>(v.frames) << VoiceState::kFractionBits;
    for (int i = 0; i < frames;) {
        if (v.position >= end) {
            if (!v.looping) {
                v.playing = false;
                v.position = 0;
                return true;
            }
            v.position %= end;
        }
        if (const int run = steadyFrames(v, frames - i); run > 0) {
            const StereoGain glideStep = v.rampLeft > 0 ? v.rampStep : StereoGain{0.0f, 0.0f};
            mixSteady({v.samples, v.channels, v.rightOffset, v.position, v.step, v.gain, glideStep}, mix + 2 * i, run);
            v.position += static_cast<uint64_t>(run) * v.step;
            if (v.rampLeft > 0) {
                const float done = static_cast<float>(run);
                v.gain = {v.gain.left + done * glideStep.left, v.gain.right + done * glideStep.right};
                v.rampLeft -= run;
            }
            i += run;
        } else {
            mixOneFrame(v, mix + 2 * i);
            ++i;
        }
    }
    if (!v.looping && v.position >= end) {
        v.playing = false;
        v.position = 0;
        return true;
    }
    return false;
}

}  // namespace tinselor
