#include "platform/web/web_platform.h"

#include <chrono>

#include "platform/game_settings.h"
#include "platform/mixer/mixer.h"
#include "platform/web/page_calls.h"
#include "platform/web/served_sounds.h"

namespace tinselor::web {
namespace {

uint64_t timeSeed() { return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()); }

// The player's files live in the page's storage under these paths; the program's own folder is
// where the secrets file would be kept beside the program, as on the desktop.
GamePaths pagePaths() {
    GamePaths paths;
    paths.programDir = "/tinselor";
    paths.configDir = "/tinselor/config";
    paths.dataDir = "/tinselor/data";
    paths.soundsDir = kSoundsFolder;
    paths.secretsFile = "/tinselor/data/cheats.txt";
    return paths;
}

std::string pageOrigin() {
    char* origin = tinselor_page_origin();
    std::string text = origin ? origin : "";
    takePageBytes(origin, 0);
    return text;
}

// The text voice the player chose, as the desktop reads it at its start.
bool desktopVoiceChosen(SettingsStore& settings) { return GameSettings(settings).read(Setting::TextVoice) == "speechd"; }

bool connectRing(AudioRing& ring) {
    return tinselor_audio_connect(&ring, static_cast<int32_t>(ring.capacityFrames), Mixer::kOutputRate) != 0;
}

}  // namespace

WebPlatform::WebPlatform()
    : random_(clock_, timeSeed()),
      trace_(clock_),
      pump_(clock_),
      audio_(connectRing, [this] { pump_.wake(); }),
      paths_(pagePaths()),
      settings_({{"server", pageOrigin()}}),
      voice_(clock_, pump_, audio_, desktopVoiceChosen(settings_)),
      speech_(voice_, trace_),
      dialogs_(pump_, speech_),
      http_([this] { pump_.wake(); }),
      platform_{clock_, random_,   pump_,  window_, dialogs_,     audio_, speech_,
                http_,  settings_, trace_, files_,  diagnostics_, paths_} {}

}  // namespace tinselor::web
