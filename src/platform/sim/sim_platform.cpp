/*
 * Builds the simulated services, those that keep time on the one virtual clock, and hands them all
 * to a Platform, then wires them together. Sounds, speech and HTTP calls wake the pump at their
 * ends, each sound started may take the next key cue, and settings are saved whenever the game
 * thread blocks. Stuck runs report the last sounds played.
 */
#include "platform/sim/sim_platform.h"

namespace tinselor::sim {

// platform_ is the last member, so every service it is given is already built.
SimPlatform::SimPlatform(const std::string& programDir, uint64_t seed, int64_t budgetMs)
    : random(clock, seed),
      pump(clock, budgetMs),
      audio(clock),
      speech(clock),
      http(clock),
      trace(clock),
      platform_{clock,
                random,
                pump,
                window,
                dialogs,
                audio,
                speech,
                http,
                settings,
                trace,
                files,
                diagnostics,
                GamePaths{programDir, programDir + "/config", programDir + "/data", programDir + "/sounds",
                          programDir + "/cheats.txt"}} {
    pump.addWakeSource([this] { return audio.nextEndMs(); });
    pump.addWakeSource([this] { return speech.nextEndMs(); });
    pump.addWakeSource([this] { return http.nextEndMs(); });
    audio.onPlay([this](const std::string& name) { pump.notePlay(name); });
    pump.whenIdle([this] { settings.saveWaiting(); });
    pump.setDescriber([this] { return recentSounds(); });
}

std::string SimPlatform::recentSounds() const {
    const auto& events = audio.events();
    std::string text = "last sounds played:";
    int shown = 0;
    // Walks the log back from its end, so the newest of up to eight Play events comes first, e.g.
    // " b@1200 a@900".
    for (auto e = events.rbegin(); e != events.rend() && shown < 8; ++e) {
        if (e->op != AudioEvent::Op::Play) continue;
        text += " " + e->name + "@" + std::to_string(e->atMs);
        ++shown;
    }
    return text;
}

}  // namespace tinselor::sim
