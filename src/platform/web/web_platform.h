#pragma once
#include "platform/platform.h"
#include "platform/spoken_dialogs.h"
#include "platform/steady_clock.h"
#include "platform/traced_speech.h"
#include "platform/web/console_diagnostics.h"
#include "platform/web/fetch_http_client.h"
#include "platform/web/local_storage_files.h"
#include "platform/web/local_storage_settings.h"
#include "platform/web/page_window.h"
#include "platform/web/web_audio_output.h"
#include "platform/web/web_event_pump.h"
#include "platform/web/web_speech.h"

namespace tinselor::web {

// The page the game runs in, built whole on the game's thread and owning every part. The audio
// output is not opened here: the game opens it at start-up and tells the player when it cannot.
class WebPlatform {
public:
    WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    Platform& platform() { return platform_; }
    WebEventPump& pump() { return pump_; }

private:
    // Declared in the order they must be built; they are torn down in reverse, so nothing that
    // calls wake() from another thread outlives the pump.
    SteadyClock clock_;
    RandomSource random_;
    Trace trace_;
    WebEventPump pump_;
    PageWindow window_;
    WebAudioOutput audio_;
    GamePaths paths_;
    LocalStorageSettings settings_;
    WebSpeech voice_;
    TracedSpeech speech_;
    SpokenDialogs dialogs_;
    FetchHttpClient http_;
    LocalStorageFiles files_;
    ConsoleDiagnostics diagnostics_;
    Platform platform_;
};

}  // namespace tinselor::web
