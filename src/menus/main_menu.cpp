#include "menus/menu_lists.h"
#include "platform/keys.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

// The six entries, and two lists reached by keys of their own rather than by entries.
enum MainEntry { Play = 1, SpeakerTest, LocalScores, OnlineBoards, PostScore, Exit, SoundsList, OptionsList };

MenuKeyOutcome mainMenuKey(int16_t code, int32_t /*item*/) {
    if (code == vk::F2) return {MenuKeyOutcome::Leave, SoundsList};
    if (code == vk::F3) return {MenuKeyOutcome::Leave, OptionsList};
    return {};
}

}  // namespace

MenuSpec MainForm::menuOfMenuFolder(const std::string& intro, const std::string& itemList, const std::string& help) {
    MenuSpec menu;
    menu.intro = menpath + "/" + intro;
    for (const std::string& item : splitMenuItems(itemList)) menu.items.push_back(menpath + "/" + item);
    menu.help = spath + help;
    return menu;
}

// The score lists come back here by returning instead of calling this anew, so a player who
// visits them a thousand times does not pile up a thousand nested menus.
void MainForm::MenuStart(bool dontplay) {
    field.clearCounts();
    if (!dontplay) {
        sounds.backgroundSound = sound_.LoadSound(spath + "/menu/menu.wav");
        sounds.backgroundSound->Play(Sound::PlayLooping);
    }
    MenuSpec mainMenu = menuOfMenuFolder(MainMenuIntro, MainMenuItems, "/help/mainmenu.wav");
    mainMenu.ownKeys = mainMenuKey;
    for (;;) {
        switch (menu_.runMenu(*this, mainMenu)) {
            case Play:
                if (pendingScoreFlag && !playback.askYesNo(2)) break;
                switch (runDifficultyMenu()) {
                    case 1: field.diflev = 1; game.startGame(); return;
                    case 2: field.diflev = 2; game.startGame(); return;
                    default: break;
                }
                break;
            case SpeakerTest: speakerTest(); break;
            case LocalScores: readLocalScores(); break;
            case OnlineBoards: openOnlineBoards(); break;
            case PostScore: postScore(); break;
            case Exit: exitGame(); break;
            case SoundsList: learnSounds(); break;
            case OptionsList: chooseOptions(); break;
        }
    }
}

int32_t MainForm::runDifficultyMenu() {
    return menu_.runMenu(*this, menuOfMenuFolder(DifficultyMenuIntro, DifficultyMenuItems, "/help/difmenu.wav"));
}

void MainForm::speakerTest() {
    setPlace(Place::TestSpeak);
    sounds.backgroundSound->SetVolume(-100);
    playback.playAndWait(sounds.oneplay, spath + "/menu/testspeak.wav");
    sounds.backgroundSound->SetVolume(0);
}

void MainForm::exitGame() {
    sounds.backgroundSound->Stop();
    playback.startPlaying(sounds.backgroundSound, spath + "/menu/exiting.wav");
    setPlace(Place::Intro);
    keys.keydown_k = 0;
    keys.keydown_s = 0;
    while (sounds.backgroundSound->GetStatus() == Sound::StatusPlaying) {
        if (keys.keydown_k == vk::Space || keys.keydown_k == vk::Return) {
            sounds.backgroundSound->Stop();
        } else {
            pump().wait();
        }
    }
    shutdown();
}

}  // namespace tinselor
