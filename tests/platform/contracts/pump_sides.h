#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/linux/sdl_event_pump.h"
#include "platform/linux/sdl_window.h"
#include "platform/mixer/mixer.h"
#include "platform/mixer/signals.h"
#include "platform/sim/recording_audio.h"
#include "platform/sim/sim_event_pump.h"
#include "platform/sim/virtual_clock.h"

namespace tinselor::testing {

// The two event pumps seen the same way. Both keep their timers on a clock the test moves by hand,
// so deadlines are exact on the real pump too; keys and a close request come in as each platform
// delivers them, and a sound played once ends on its own, waking the pump as the game's sounds do.

// A sound of 10 ms.
inline std::shared_ptr<const PcmSound> shortSound() { return constantSound(44100, 441, 1000, 1000); }

// SDL's queue under the dummy video driver, with the real mixer rendered on a thread of its own
// as the audio device would, its voice ends waking the pump.
class SdlPumpSide {
public:
    static constexpr const char* kName = "Sdl";
    SdlPumpSide() {
        // No display is needed; a developer may still pick another driver.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        pump_ = std::make_unique<SdlEventPump>(clock);
        try {
            window_ = std::make_unique<SdlWindow>();
            window_->show("Form1");
        } catch (const std::exception& e) {
            unavailable_ = e.what();
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~SdlPumpSide() {
        {
            std::lock_guard lock(watch_);
            finished_ = true;
        }
        watched_.notify_all();
        if (watchdog_.joinable()) watchdog_.join();
        rendering_ = false;
        if (renderer_.joinable()) renderer_.join();
    }

    // Why this pump cannot run here, or empty.
    const std::string& unavailable() const { return unavailable_; }
    EventPump& pump() { return *pump_; }

    void press(int digit) { pushDigit(SDL_KEYDOWN, digit); }
    void release(int digit) { pushDigit(SDL_KEYUP, digit); }
    // As a close signal asks it, from another thread.
    void requestClose() {
        std::thread([this] { pump_->requestClose(); }).join();
    }

    // Played once; its end, heard on the audio thread, wakes the pump. A watchdog ends a wait that
    // nothing else would after ten seconds, rather than hang the test, and says so in rescued().
    std::unique_ptr<Voice> soundEndingSoon() {
        auto voice = mixer_.createVoice(shortSound(), "short");
        voice->play(false);
        if (!renderer_.joinable()) {
            renderer_ = std::thread([this] {
                int16_t block[2 * 441];
                while (rendering_) {
                    mixer_.render(block, 441);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        }
        if (!watchdog_.joinable()) {
            watchdog_ = std::thread([this] {
                std::unique_lock lock(watch_);
                if (watched_.wait_for(lock, std::chrono::seconds(10), [this] { return finished_; })) return;
                rescued_ = true;
                SDL_Event event{};
                event.type = SDL_USEREVENT;
                SDL_PushEvent(&event);
            });
        }
        return voice;
    }
    bool rescued() const { return rescued_; }

    sim::VirtualClock clock;

private:
    static void pushDigit(Uint32 type, int digit) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_0 + digit;
        event.key.keysym.scancode = digit == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + digit - 1);
        SDL_PushEvent(&event);
    }

    std::unique_ptr<SdlEventPump> pump_;
    std::unique_ptr<SdlWindow> window_;
    std::string unavailable_;
    Mixer mixer_{[this] { pump_->wake(); }};
    std::atomic<bool> rendering_{true};
    std::thread renderer_;
    std::mutex watch_;
    std::condition_variable watched_;
    bool finished_ = false;
    std::atomic<bool> rescued_{false};
    std::thread watchdog_;
};

// The simulated pump with the recording audio, wired as the simulated platform wires them.
class SimPumpSide {
public:
    static constexpr const char* kName = "Sim";
    SimPumpSide() {
        pump_.addWakeSource([this] { return audio_.nextEndMs(); });
    }

    const std::string& unavailable() const { return unavailable_; }
    EventPump& pump() { return pump_; }

    void press(int digit) { pump_.keyDownAt(clock.nowMs(), static_cast<int16_t>('0' + digit)); }
    void release(int digit) { pump_.keyUpAt(clock.nowMs(), static_cast<int16_t>('0' + digit)); }
    void requestClose() { pump_.closeWindowAt(clock.nowMs()); }

    std::unique_ptr<Voice> soundEndingSoon() {
        auto voice = audio_.createVoice(shortSound(), "short");
        voice->play(false);
        return voice;
    }
    // A wait nothing can end fails the test at once here.
    bool rescued() const { return false; }

    sim::VirtualClock clock;

private:
    std::string unavailable_;
    sim::SimEventPump pump_{clock, 60'000};
    sim::RecordingAudio audio_{clock};
};

}  // namespace tinselor::testing
