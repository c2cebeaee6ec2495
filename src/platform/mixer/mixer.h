#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio_output.h"
#include "platform/pcm_sound.h"

namespace tinselor {

struct MixerCore;

// Mixes any number of voices into 16-bit stereo at 44100 Hz, with no device: the SDL output pulls
// from render() in its callback, tests and benchmarks call it directly.
//
// Threads:
// - createVoice() and every method of the voices it makes belong to the game thread.
// - render() belongs to the audio thread (one caller at a time). It takes the mixer's lock once
//   per block of at most 256 frames, only while it mixes that block (tens of microseconds with 16
//   voices), and calls onVoiceEnded after releasing it. Game-thread calls hold the lock for a few
//   assignments. Neither side allocates or calls out while holding it, and the audio thread never
//   frees anything: voices and their recordings are let go on the game thread, outside the lock.
// - A voice stopped, sought or destroyed while playing fades out from a copy the mixer owns, so
//   the audio thread never reads a destroyed voice.
// - A voice may outlive the Mixer (the game may still hold handles at shut-down): both share the
//   lock and list, which live until the last of them is gone.
class Mixer {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kBlockFrames = 256;
    // Level and pan changes, stop, start mid-recording, seek and destruction glide over this many
    // frames (2.9 ms) rather than jump, which is what would click.
    static constexpr int kGlideFrames = 128;

    // `onVoiceEnded` runs on the audio thread, once each time a voice played once reaches its end.
    explicit Mixer(std::function<void()> onVoiceEnded = {});
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A stopped voice at frame 0, volume 0, pan 0 and the recording's own rate. A null or empty
    // recording makes a silent voice that, played once, ends at the next render.
    std::unique_ptr<Voice> createVoice(std::shared_ptr<const PcmSound> sound, const std::string& name);

    // Writes `frames` interleaved stereo frames as int16, loud sums bent softly below full scale. A play() made before the call
    // is heard from the first frame of it.
    void render(int16_t* stereoOut, int frames);

    // For measuring how soon a sound follows what started it: `observer` is told, on the audio
    // thread right after the block is mixed, the recording of each voice whose first frame since
    // play() was in that block (a song still being decoded counts from its first decoded frame).
    // Set it on the game thread before anything renders. Unset, it costs one test per voice and block.
    using FirstFrameObserver = std::function<void(const PcmSound* sound)>;
    void observeFirstFrames(FirstFrameObserver observer);

    // `told` runs once, on the game thread, in the first play() of any of this mixer's voices,
    // after the mixer's lock is let go: a device can hold back its first block until there is
    // something to hear. Set it before any voice plays.
    void onFirstPlay(std::function<void()> told);

private:
    std::shared_ptr<MixerCore> core_;
};

}  // namespace tinselor
