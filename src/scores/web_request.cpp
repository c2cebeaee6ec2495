#include "audio/sound_names.h"
#include "scores/online_scores.h"
#include "scores/service_requests.h"

namespace tinselor {
namespace {

// Often enough that the player never wonders whether the game is still there, seldom and soft
// enough to stay in the background of a minute's wait.
constexpr int kWaitTickMs = 1500;
constexpr int32_t kWaitTickVolume = -1200;

}  // namespace

std::string OnlineScores::webRequest(const std::string& pathAndQuery) {
    const std::string url = serviceBase(settings_.read(Setting::ServiceAddress)) + pathAndQuery;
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

bool OnlineScores::waitForWebCall(const HttpCall& call) {
    const Place before = places_.place();
    places_.setPlace(Place::WebCall);
    webCallAbandoned_ = false;
    SoundHandle tick;
    const std::unique_ptr<Timer> ticker = platform_.pump.createTimer();
    ticker->setInterval(kWaitTickMs);
    ticker->setHandler([&] {
        // "Please wait" still being said is sign enough that the game waits.
        if (sounds_.oneplay && sounds_.oneplay->GetStatus() == Sound::StatusPlaying) return;
        if (!tick) {
            tick = sound_.LoadSound(playback_.soundPath(sounds::info::wait));
            tick->SetVolume(kWaitTickVolume);
        }
        tick->Play(Sound::PlayOnce);
    });
    ticker->setEnabled(true);
    while (!call.finished() && !webCallAbandoned_) platform_.pump.wait();
    places_.setPlace(before);
    return call.finished();
}

}  // namespace tinselor
