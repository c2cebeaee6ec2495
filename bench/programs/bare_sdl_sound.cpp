// The yardstick of the idle and start-up benches: the least an SDL program can do to play one
// looping recording, read as it is (44.1 kHz 16-bit, as the game's output). The callback only
// copies it, and the main thread sleeps in SDL_WaitEvent until it is told to quit (SIGTERM does).
//   bare_sdl_sound FILE.wav
#include <SDL2/SDL.h>

#include <cstdio>

namespace {

// The recording as it is in the file, 44.1 kHz 16-bit: the callback copies it, a mono one to both
// sides, and starts again at its end.
struct Loop {
    const Sint16* samples = nullptr;
    size_t frames = 0;
    int channels = 0;
    size_t at = 0;
};

void SDLCALL copyLoop(void* userdata, Uint8* stream, int length) {
    Loop& loop = *static_cast<Loop*>(userdata);
    Sint16* out = reinterpret_cast<Sint16*>(stream);
    const size_t frames = static_cast<size_t>(length) / (2 * sizeof(Sint16));
    for (size_t i = 0; i < frames; ++i) {
        const Sint16* frame = loop.samples + loop.at * static_cast<size_t>(loop.channels);
        out[2 * i] = frame[0];
        out[2 * i + 1] = frame[loop.channels - 1];
        if (++loop.at == loop.frames) loop.at = 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bare_sdl_sound FILE.wav\n", stderr);
        return 2;
    }
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_sdl_sound: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AudioSpec wav{};
    Uint8* wavBytes = nullptr;
    Uint32 wavLength = 0;
    if (!SDL_LoadWAV(argv[1], &wav, &wavBytes, &wavLength)) {
        std::fprintf(stderr, "bare_sdl_sound: %s\n", SDL_GetError());
        return 1;
    }
    Loop loop{reinterpret_cast<const Sint16*>(wavBytes), wavLength / (wav.channels * sizeof(Sint16)), wav.channels};
    if (wav.freq != 44100 || wav.format != AUDIO_S16SYS || wav.channels < 1 || wav.channels > 2 || loop.frames == 0) {
        std::fputs("bare_sdl_sound: needs a 44.1 kHz 16-bit mono or stereo recording\n", stderr);
        return 1;
    }

    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 256;
    wanted.callback = copyLoop;
    wanted.userdata = &loop;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        std::fprintf(stderr, "bare_sdl_sound: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    }
    SDL_CloseAudioDevice(device);
    SDL_FreeWAV(wavBytes);
    SDL_Quit();
    return 0;
}
