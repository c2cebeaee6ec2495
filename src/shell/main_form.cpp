#include "shell/main_form.h"

namespace tinselor {

MainForm::MainForm(Platform& platform)
    : playback(sound_, platform.pump, platform.trace, keys, sounds, *this),
      scoreBook(scoreFilePathsIn(platform.paths.dataDir)),
      settings(platform.settings),
      menus(playback, platform.pump, keys, *this),
      optionsList(menus, sound_, playback, sounds, platform.speech, settings, options, *this),
      soundsList(menus, sound_, playback, platform.pump, sounds),
      mainMenu(menus, sound_, playback, platform.pump, keys, sounds, *this, scoreBook, optionsList, soundsList, *this),
      onlineScores(platform.http, platform.pump, platform.trace, settings, sound_, playback, sounds, *this, scoreBook),
      scoreLists(platform.speech, platform.pump, keys, *this, playback, sounds, scoreBook),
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

void MainForm::MenuStart(bool dontplay) {
    bgifts = cgifts = tbgifts = tcgifts = 0;
    mainMenu.run(dontplay);
}

void MainForm::beginGame(int32_t difficulty) {
    diflev = difficulty;
    startGame();
}

void MainForm::setPlace(Place place) {
    place_ = place;
    if (platform_.trace.on()) platform_.trace.line(std::string("place ") + placeName(place));
}

}  // namespace tinselor
