/*
 * Builds every desktop part in member order and wires the cross-thread callbacks of signals,
 * audio, voice and HTTP to the event pump's wake or close.
 */
#include "platform/linux/real_platform.h"

#include <chrono>

#include "platform/linux/espeak_speech.h"
#include "platform/linux/program_folder.h"

namespace tinselor {
namespace {

uint64_t timeSeed() { return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()); }

}  // namespace

// Members are built in declaration order whatever this list says, so these lambdas can use pump_,
// which is built before them.
RealPlatform::RealPlatform()
    : random_(clock_, timeSeed()),
      trace_(clock_),
      pump_(clock_),
      closeSignals_([this] { pump_.requestClose(); }),
      audio_([this] { pump_.wake(); }),
      paths_(userPaths(programFolder(), TINSELOR_INSTALLED_SOUNDS)),
      settings_(paths_.configDir + "/settings.ini"),
      voice_(audio_, settings_, [this] { pump_.wake(); }),
      speech_(voice_, trace_),
      dialogs_(pump_, speech_),
      http_([this] { pump_.wake(); }),
      platform_{clock_, random_,   pump_,  window_, dialogs_,     audio_, speech_,
                http_,  settings_, trace_, files_,  diagnostics_, paths_} {
    pump_.setRedrawHandler([this] { window_.redraw(); });
    // Starting the speech engine is put off until the first sound plays.
    audio_.afterFirstSound(&EspeakSpeech::startEngineIfUsed);
}

}  // namespace tinselor
