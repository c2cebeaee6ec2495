#pragma once
#include <cstdint>
#include <memory>

#include "platform/mixer/levels.h"
#include "platform/mixer/steady_run.h"
#include "platform/pcm_sound.h"

namespace tinselor {

// Everything the audio thread needs to mix one voice. The mixer's lock guards it: mixVoice() runs
// under it on the audio thread, the Voice handle's short calls under it on the game thread.
struct VoiceState {
    // Source frames are counted in 32.32 fixed point, so a rate change never loses or repeats a
    // frame and the integer part is the exact position the game asks for.
    static constexpr int kFractionBits = 32;
    VoiceState() = default;
    explicit VoiceState(std::shared_ptr<const PcmSound> pcm);

    // Fixed at creation. The handle, or the mixer for a fading copy, keeps the recording alive, so
    // the audio thread never drops the last reference (and never frees memory).
    std::shared_ptr<const PcmSound> sound;
    const int16_t* samples = nullptr;
    int64_t frames = 0;
    int channels = 1;
    int rightOffset = 0;                                // 0 for mono (both sides read the one channel), 1 for stereo
    const std::atomic<int64_t>* framesReady = nullptr;  // the recording's, while it is decoded

    bool playing = false;
    bool looping = false;
    // Started and no frame of it mixed yet: what a first-frame observer of the mixer waits for.
    bool unheard = false;
    uint64_t position = 0;
    uint64_t step = 0;  // source frames per output frame, 32.32

    StereoGain gain;      // what is applied now
    StereoGain target;    // what the game asked for
    StereoGain rampStep;  // added per frame while rampLeft > 0
    int rampLeft = 0;

    // The mixer's list of every live voice; intrusive so that adding and removing never allocates
    // while the lock is held.
    VoiceState* prev = nullptr;
    VoiceState* next = nullptr;

    int64_t positionFrames() const { return static_cast<int64_t>(position >> kFractionBits); }
    void setPositionFrames(int64_t frame);
    void setRate(int32_t hz, int outputRate);
    // From the current position; a voice already playing only takes the new loop flag. A voice
    // started in the middle of its recording fades in, one started at frame 0 begins as recorded.
    void start(bool loop);
    // Snaps when stopped (a voice starts at its level) and glides when playing.
    void setTarget(StereoGain wanted);
    // Glides from the gain applied now to `wanted` over Mixer::kGlideFrames.
    void glideTo(StereoGain wanted);
};

// Adds `frames` stereo frames of the voice to `mix` (interleaved), advancing its position.
// Returns true when a voice played once reached its end during these frames: it is then stopped
// and back at frame 0. `mixSteady` mixes the stretches with no seam, end or glide's end in them; tests
// pick the portable one to check it on machines that have SSE2.
bool mixVoice(VoiceState& voice, float* mix, int frames, SteadyRunMixer mixSteady = kFastestSteadyRunMixer);

}  // namespace tinselor
