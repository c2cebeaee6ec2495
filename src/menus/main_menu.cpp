#include "menus/menu_lists.h"
#include "platform/keys.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

enum MainEntry { Play = 1, SpeakerTest, LocalScores, OnlineBoards, PostScore, Exit };

}  // namespace

// The score lists come back here by returning instead of calling this anew, so a player who
// visits them a thousand times does not pile up a thousand nested menus.
void MainForm::MenuStart(bool dontplay) {
    bgifts = cgifts = tbgifts = tcgifts = 0;
    if (!dontplay) {
        backgroundSound = LoadSound(spath + "/menu/menu.wav");
        backgroundSound->Play(Sound::PlayLooping);
    }
    for (;;) {
        switch (runMenu(MainMenuIntro, MainMenuItems)) {
            case Play:
                if (pendingScoreFlag && !askYesNo(2)) break;
                switch (runMenu(DifficultyMenuIntro, DifficultyMenuItems)) {
                    case 1: diflev = 1; startGame(); return;
                    case 2: diflev = 2; startGame(); return;
                    default: break;
                }
                break;
            case SpeakerTest: speakerTest(); break;
            case LocalScores: readLocalScores(); break;
            case OnlineBoards: openOnlineBoards(); break;
            case PostScore: postScore(); break;
            case Exit: exitGame();
        }
    }
}

void MainForm::speakerTest() {
    setPlace(Place::TestSpeak);
    backgroundSound->SetVolume(-100);
    playAndWait(oneplay, spath + "/menu/testspeak.wav");
    backgroundSound->SetVolume(0);
}

void MainForm::exitGame() {
    backgroundSound->Stop();
    startPlaying(backgroundSound, spath + "/menu/exiting.wav");
    setPlace(Place::Intro);
    keydown_k = 0;
    keydown_s = 0;
    while (backgroundSound->GetStatus() == Sound::StatusPlaying) {
        if (keydown_k == vk::Space || keydown_k == vk::Return) {
            backgroundSound->Stop();
        } else {
            pump().wait();
        }
    }
    shutdown();
}

}  // namespace tinselor
