/*
 * Builds the form's parts and carries the moves between the menu and a game. A game ends in
 * gameOver, which records the result in the score book, saves the local table and opens the main
 * menu again.
 */
#include "shell/main_form.h"

namespace tinselor {

MainForm::MainForm(Platform& platform)
    : playback(sound_, platform.pump, platform.trace, keys, sounds, *this),
      game(field, sounds, playback, sound_, keys, platform, *this),
      settings(platform.settings),
      onlineScores(platform, settings, sound_, playback, sounds, *this, scoreBook, userid),
      scoreBook(scoreFilePathsIn(platform.paths.dataDir), platform.files, platform.diagnostics, onlineScores),
      menus(playback, platform.pump, keys, *this),
      optionsList(menus, sound_, playback, sounds, platform.speech, settings, options, *this),
      soundsList(menus, sound_, playback, platform.pump, sounds),
      mainMenu(menus, sound_, playback, platform.pump, keys, sounds, *this, scoreBook, optionsList, soundsList, *this),
      scoreLists(platform.speech, platform.pump, keys, *this, playback, sounds, scoreBook),
      platform_(platform),
      sound_(platform.audio, platform.files, platform.trace) {
    lblM.caption = "Merry";
    lblC.caption = "Christmas";
    // From here on, key, close and focus events come to this form; the destructor removes it
    // again.
    platform.pump.setInputSink(this);
    // A sound that cannot be loaded shows a message box and ends the program with status 1.
    sound_.setFatalLoadHandler([this](const std::string& title, const std::string& text) {
        platform_.dialogs.messageBox(title, text);
        shutdown(1);
    });
}

MainForm::~MainForm() { platform_.pump.setInputSink(nullptr); }

void MainForm::MenuStart(bool dontplay) {
    // The field's counts are cleared each time the menu opens.
    field.clearCounts();
    mainMenu.run(dontplay);
}

void MainForm::beginGame(int32_t difficulty) {
    // The difficulty is set on the field before startGame, which plays at that level.
    field.diflev = difficulty;
    game.startGame();
}

void MainForm::setPlace(Place place) {
    place_ = place;
    if (platform_.trace.on()) platform_.trace.line(std::string("place ") + placeName(place));
}

void MainForm::tickAtMusicLevel() { game.tickAtMusicLevel(); }

void MainForm::gameOver(int32_t points, bool closed) {
    // The entry is stamped with the current calendar time, and the closed flag goes to the book
    // with it.
    scoreBook.takeLastGame(ScoreEntry{userid, points, platform_.clock.calendarNow()}, field.diflev, closed);
    pump().yieldOnce();
    // The local table is saved only after the book has taken the last game.
    saveLocalScores();
    MenuStart(false);
}

}  // namespace tinselor
