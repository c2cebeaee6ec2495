#pragma once
#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/http_client.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/speech.h"
#include "platform/trace.h"
#include "platform/window.h"

namespace tinselor {

// Everything the game may touch of the outside world. The real one is built in main(); the
// simulated one by the tests.
struct Platform {
    Clock& clock;
    RandomSource& random;
    EventPump& pump;
    Window& window;
    Dialogs& dialogs;
    AudioOutput& audio;
    Speech& speech;
    HttpClient& http;
    SettingsStore& settings;
    Trace& trace;
    Files& files;
    Diagnostics& diagnostics;
    GamePaths paths;
};

}  // namespace tinselor
