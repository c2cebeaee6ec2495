#pragma once
#include <SDL2/SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio_output.h"
#include "platform/linux/first_sound_gate.h"
#include "platform/mixer/mixer.h"

namespace tinselor {

// The default SDL audio device, fed by our mixer from SDL's audio thread. Starts and stops SDL's
// audio subsystem itself, apart from video. Runs without a sound card under SDL_AUDIODRIVER=dummy.
// Built, opened, closed and given voices on the game thread. The device pulls nothing until a voice
// first plays, so that the first block it pulls carries the first sound.
class SdlAudioOutput : public AudioOutput {
public:
    // `onVoiceEnded` runs on the audio thread each time a voice played once reaches its end; it must
    // be quick and thread-safe (the event pump's wake()).
    explicit SdlAudioOutput(std::function<void()> onVoiceEnded);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool open(std::string& error) override;
    void close() override;
    std::unique_ptr<Voice> createVoice(std::shared_ptr<const PcmSound> sound, const std::string& name) override;

    // Frames per device buffer, as the device granted it; 0 while closed.
    int bufferFrames() const { return bufferFrames_; }

    // `then` runs once, on the game thread, right after the first voice starts playing: work that
    // can wait until the first sound is under way. Set it before anything plays.
    void afterFirstSound(std::function<void()> then) { afterFirstSound_ = std::move(then); }

    // Frames the device has pulled from the mixer since it was last opened.
    int64_t framesPulled() const { return framesPulled_.load(std::memory_order_relaxed); }

    // See Mixer::observeFirstFrames; the observer runs in the audio callback. Before open().
    void observeFirstFrames(Mixer::FirstFrameObserver observer) { mixer_.observeFirstFrames(std::move(observer)); }

private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);

    Mixer mixer_;
    FirstSoundGate firstSound_;
    std::function<void()> afterFirstSound_;
    std::atomic<int64_t> framesPulled_{0};
    SDL_AudioDeviceID device_ = 0;
    int bufferFrames_ = 0;
};

}  // namespace tinselor
