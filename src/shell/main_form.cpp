#include "shell/main_form.h"

namespace tinselor {

MainForm::MainForm(Platform& platform)
    : playback(sound_, platform.pump, platform.trace, keys, sounds, *this),
      game(field, sounds, playback, sound_, keys, platform, *this),
      platform_(platform),
      sound_(platform.audio, platform.trace) {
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

void MainForm::gameOver(int32_t points, bool closed) {
    scoreClosed = closed;
    newScore = ScoreEntry{userid, points, platform_.clock.calendarNow()};
    localScores.insert(newScore);
    pump().yieldOnce();
    saveLocalScores();
    MenuStart(false);
}

}  // namespace tinselor
