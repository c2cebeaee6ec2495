// Loaded into a program with LD_PRELOAD, it tells when the program's audio callback first hands
// the device a sample that is not silence: the moment a player would first hear it. Any program
// that opens its output with SDL_OpenAudioDevice and a callback is measured the same way, so the
// game and the bare SDL program it is compared with carry the same probe.
//
// The time (CLOCK_MONOTONIC, nanoseconds, as 8 raw bytes) is written once to the file descriptor
// named by FIRST_SOUND_FD, which the bench passes down as the write end of a pipe.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

struct Wrapped {
    SDL_AudioCallback callback = nullptr;
    void* userdata = nullptr;
};

Wrapped wrapped;
std::atomic<bool> told{false};

int reportFd() {
    const char* fd = std::getenv("FIRST_SOUND_FD");
    return fd ? std::atoi(fd) : -1;
}

void SDLCALL probeCallback(void*, Uint8* stream, int bytes) {
    wrapped.callback(wrapped.userdata, stream, bytes);
    if (told.load(std::memory_order_relaxed)) return;
    if (std::all_of(stream, stream + bytes, [](Uint8 b) { return b == 0; })) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t ns = static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    told = true;
    const int fd = reportFd();
    if (fd >= 0 && write(fd, &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns)) told = false;
}

}  // namespace

extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowed_changes) {
    using Real = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    if (!real) return 0;
    // One playback device with a callback is what both programs open; anything else passes through.
    if (iscapture || !desired || !desired->callback || wrapped.callback) {
        return real(device, iscapture, desired, obtained, allowed_changes);
    }
    SDL_AudioSpec probed = *desired;
    wrapped = {desired->callback, desired->userdata};
    probed.callback = probeCallback;
    probed.userdata = nullptr;
    return real(device, iscapture, &probed, obtained, allowed_changes);
}
