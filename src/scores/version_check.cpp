#include "scores/game_version.h"
#include "scores/service_requests.h"
#include "shell/main_form.h"

namespace tinselor {

// Any answer but exactly this version, an empty one from an unreachable service included, is
// announced as a newer version.
void MainForm::checkVersion() {
    if (webRequest(versionRequest()) == kGameVersion) return;
    playAndWait(oneplay, menpath + "/newversion.wav");
}

}  // namespace tinselor
