#include "scores/service_requests.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

// Often enough that the player never wonders whether the game is still there, seldom and soft
// enough to stay in the background of a minute's wait.
constexpr int kWaitTickMs = 1500;
constexpr int32_t kWaitTickVolume = -1200;

}  // namespace

std::string MainForm::webRequest(const std::string& pathAndQuery) {
    const std::string url = serviceBase(readSetting("server", "http://localhost:8080")) + pathAndQuery;
    auto traced = [&](const std::string& outcome) {
        if (platform_.trace.on()) platform_.trace.line("http " + url + " -> " + outcome);
    };
    if (serviceUnreachable_) {
        traced("skipped");
        return {};
    }
    const std::unique_ptr<HttpCall> call = platform_.http.start(url);
    if (!waitForWebCall(*call)) {
        // The player has given up on the service: the rest of the sequence would only wait again.
        serviceUnreachable_ = true;
        traced("abandoned");
        return {};
    }
    serviceUnreachable_ = !call->reachedService();
    std::string body = call->body();
    traced(std::to_string(body.size()));
    return body;
}

bool MainForm::waitForWebCall(const HttpCall& call) {
    const Place before = place_;
    setPlace(Place::WebCall);
    webCallAbandoned_ = false;
    SoundHandle tick;
    const std::unique_ptr<Timer> ticker = pump().createTimer();
    ticker->setInterval(kWaitTickMs);
    ticker->setHandler([&] {
        // "Please wait" still being said is sign enough that the game waits.
        if (sounds.oneplay && sounds.oneplay->GetStatus() == Sound::StatusPlaying) return;
        if (!tick) {
            tick = sound_.LoadSound(spath + "/info/wait.wav");
            tick->SetVolume(kWaitTickVolume);
        }
        tick->Play(Sound::PlayOnce);
    });
    ticker->setEnabled(true);
    while (!call.finished() && !webCallAbandoned_) pump().wait();
    setPlace(before);
    return call.finished();
}

}  // namespace tinselor
