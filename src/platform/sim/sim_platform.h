#pragma once
#include <string>

#include "platform/platform.h"
#include "platform/sim/memory_files.h"
#include "platform/sim/memory_settings.h"
#include "platform/sim/recording_audio.h"
#include "platform/sim/recording_diagnostics.h"
#include "platform/sim/recording_window.h"
#include "platform/sim/scripted_dialogs.h"
#include "platform/sim/scripted_http.h"
#include "platform/sim/scripted_speech.h"
#include "platform/sim/sim_event_pump.h"
#include "platform/sim/virtual_clock.h"

namespace tinselor::sim {

// The whole program's outside world, simulated: a virtual clock, scripted keys and answers,
// recorded sounds, files in memory. `programDir` need not exist on the disk: the sound folder
// "sounds" and the per-user folders "config" and "data" are inside it, in `files` like every file
// the game reads or keeps (MemoryFiles::showReadOnly lets a folder of sounds be shared).
class SimPlatform {
public:
    explicit SimPlatform(const std::string& programDir, uint64_t seed = 1, int64_t budgetMs = 30 * 60 * 1000);

    Platform& platform() { return platform_; }

    VirtualClock clock;
    RandomSource random;
    SimEventPump pump;
    RecordingWindow window;
    ScriptedDialogs dialogs;
    RecordingAudio audio;
    ScriptedSpeech speech;
    ScriptedHttp http;
    MemorySettings settings;
    Trace trace;
    MemoryFiles files;
    RecordingDiagnostics diagnostics;

private:
    std::string recentSounds() const;
    Platform platform_;
};

}  // namespace tinselor::sim
