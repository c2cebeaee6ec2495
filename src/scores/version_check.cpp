#include "scores/game_version.h"
#include "scores/service_requests.h"
#include "shell/main_form.h"

namespace tinselor {

// Any answer but exactly this version is announced as a newer version; no answer at all (the
// empty text) tells nothing about versions, and right after "your score could not be posted" it
// would be a plainly wrong message.
void MainForm::checkVersion() {
    const std::string answer = webRequest(versionRequest());
    if (answer.empty() || answer == kGameVersion) return;
    playback.playAndWait(sounds.oneplay, menpath + "/newversion.wav");
}

}  // namespace tinselor
