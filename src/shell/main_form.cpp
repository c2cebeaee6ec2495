#include "shell/main_form.h"

namespace tinselor {

MainForm::MainForm(Platform& platform)
    : scoreBook(scoreFilePathsIn(platform.paths.dataDir)),
      settings(platform.settings),
      platform_(platform),
      sound_(platform.audio, platform.trace) {
    tmrLaunch = platform.pump.createTimer();
    tmrWalk = platform.pump.createTimer();
    tmrWalk->setInterval(300);
    tmrDropAGift = platform.pump.createTimer();
    tmrGift[0] = platform.pump.createTimer();
    tmrLaunch->setHandler([this] { launchSleigh(); });
    tmrWalk->setHandler([this] { walkTimerTick(); });
    tmrDropAGift->setHandler([this] { dropGift(); });
    lblM.caption = "Merry";
    lblC.caption = "Christmas";
    platform.pump.setInputSink(this);
    sound_.setFatalLoadHandler([this](const std::string& title, const std::string& text) {
        platform_.dialogs.messageBox(title, text);
        shutdown(1);
    });
}

MainForm::~MainForm() { platform_.pump.setInputSink(nullptr); }

void MainForm::setPlace(Place place) {
    place_ = place;
    if (platform_.trace.on()) platform_.trace.line(std::string("place ") + placeName(place));
}

void MainForm::startPlaying(SoundHandle& slot, const std::string& path) {
    slot = LoadSound(path);
    slot->Play(Sound::PlayOnce);
}

void MainForm::startPlaying(SoundHandle& slot, const std::string& path, int32_t volume, int32_t flags) {
    slot = LoadSound(path);
    slot->SetVolume(volume);
    slot->Play(flags);
}

void MainForm::playAndWait(SoundHandle& slot, const std::string& path) {
    startPlaying(slot, path);
    waitWhilePlaying(slot);
}

void MainForm::waitWhilePlaying(const SoundHandle& slot) {
    while (slot && slot->GetStatus() == Sound::StatusPlaying) pump().wait();
}

}  // namespace tinselor
