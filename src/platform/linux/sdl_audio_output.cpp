#include "platform/linux/sdl_audio_output.h"

#include <SDL2/SDL.h>

namespace tinselor {

namespace {

// 256 frames is 5.8 ms at 44100 Hz. The mixer picks up a play() at its next callback, so the wait
// before a sound is mixed is at most one buffer, well inside the 10 ms in which a key must be
// answered; the device then plays that buffer out (the sound server may add its own queue).
// Smaller buffers wake the audio thread more often and risk underruns for little audible gain.
constexpr Uint16 kBufferFrames = 256;

}  // namespace

SdlAudioOutput::SdlAudioOutput(std::function<void()> onVoiceEnded) : mixer_(std::move(onVoiceEnded)) {
    mixer_.onFirstPlay([this] {
        firstSound_.open();
        if (afterFirstSound_) afterFirstSound_();
    });
}

SdlAudioOutput::~SdlAudioOutput() { close(); }

bool SdlAudioOutput::open(std::string& error) {
    if (device_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL could not start its audio: ") + SDL_GetError() +
                " (SDL_AUDIODRIVER=dummy runs the game without a sound card)";
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec granted{};
    firstSound_.hold();
    framesPulled_ = 0;
    // No changes allowed: if the device differs, SDL converts for us, and the mixer always sees
    // 44100 Hz stereo 16-bit in buffers of kBufferFrames.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, 0);
    if (device_ == 0) {
        error = std::string("no audio output device could be opened: ") + SDL_GetError() +
                " (SDL_AUDIODRIVER=dummy runs the game without a sound card)";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    bufferFrames_ = granted.samples;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::close() {
    if (device_ == 0) return;
    // SDL_CloseAudioDevice waits for a callback in progress, so the mixer is never pulled after it;
    // one held at the gate must be let go first.
    firstSound_.letThrough();
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    bufferFrames_ = 0;
}

std::unique_ptr<Voice> SdlAudioOutput::createVoice(std::shared_ptr<const PcmSound> sound, const std::string& name) {
    return mixer_.createVoice(std::move(sound), name);
}

void SDLCALL SdlAudioOutput::fill(void* self, Uint8* stream, int bytes) {
    SdlAudioOutput& output = *static_cast<SdlAudioOutput*>(self);
    output.firstSound_.wait();
    const int frames = bytes / static_cast<int>(2 * sizeof(int16_t));
    output.mixer_.render(reinterpret_cast<int16_t*>(stream), frames);
    output.framesPulled_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace tinselor
