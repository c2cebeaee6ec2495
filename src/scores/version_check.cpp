#include "audio/sound_names.h"
#include "scores/game_version.h"
#include "scores/online_scores.h"
#include "scores/service_requests.h"

namespace tinselor {

// Any answer but exactly this version is announced as a newer version; no answer at all (the
// empty text) tells nothing about versions, and right after "your score could not be posted" it
// would be a plainly wrong message.
void OnlineScores::checkVersion() {
    const std::string answer = webRequest(versionRequest());
    if (answer.empty() || answer == kGameVersion) return;
    playback_.playAndWait(sounds_.oneplay, playback_.soundPath(sounds::menu::newversion));
}

}  // namespace tinselor
