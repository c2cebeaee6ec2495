#pragma once
#include <memory>

#include "platform/linux/close_signals.h"
#include "platform/linux/curl_http_client.h"
#include "platform/linux/disk_files.h"
#include "platform/linux/keyfile_settings.h"
#include "platform/linux/sdl_audio_output.h"
#include "platform/linux/sdl_event_pump.h"
#include "platform/linux/sdl_window.h"
#include "platform/linux/stderr_diagnostics.h"
#include "platform/steady_clock.h"
#include "platform/linux/switchable_speech.h"
#include "platform/platform.h"
#include "platform/spoken_dialogs.h"
#include "platform/traced_speech.h"

namespace tinselor {

// The desktop the game runs on, built whole and owning every part. The audio device is not
// opened here: the game opens it at start-up and tells the player when it cannot. Call
// CloseSignals::blockInThisAndLaterThreads() first, before any thread starts.
class RealPlatform {
public:
    // Throws std::runtime_error when no window can be opened.
    RealPlatform();
    RealPlatform(const RealPlatform&) = delete;
    RealPlatform& operator=(const RealPlatform&) = delete;

    Platform& platform() { return platform_; }

private:
    // Declared in the order they must be built; they are torn down in reverse, so nothing that
    // calls wake() from another thread outlives the pump.
    SteadyClock clock_;
    RandomSource random_;
    Trace trace_;
    SdlEventPump pump_;
    CloseSignals closeSignals_;
    SdlWindow window_;
    SdlAudioOutput audio_;
    GamePaths paths_;
    KeyFileSettings settings_;
    SwitchableSpeech voice_;
    TracedSpeech speech_;
    SpokenDialogs dialogs_;
    CurlHttpClient http_;
    DiskFiles files_;
    StderrDiagnostics diagnostics_;
    Platform platform_;
};

}  // namespace tinselor
