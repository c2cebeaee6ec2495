#include <algorithm>

#include "audio/sound_names.h"
#include "shell/main_form.h"

namespace tinselor {

void MainForm::tellIfSettingsDamaged() {
    switch (platform_.settings.loaded()) {
        case SettingsLoad::Whole: return;
        case SettingsLoad::Damaged: playback.playAndWait(sounds.oneplay, playback.soundPath(sounds::info::sfd)); return;
        case SettingsLoad::Unsavable:
            playback.playAndWait(sounds.oneplay, playback.soundPath(sounds::info::ssn));
            return;
    }
}

void MainForm::tellUnsavedSettings() {
    if (!platform_.settings.takeSaveFailure()) return;
    platform_.diagnostics.warn("a change of the settings could not be saved");
    playback.playAndWait(sounds.oneplay, playback.soundPath(sounds::info::snn));
}

void MainForm::askPlayerName() {
    const std::string noName = settingRow(Setting::PlayerName).fallback;
    userid = settings.read(Setting::PlayerName);
    if (userid != noName) return;
    // A player whose settings did not read whole has been here before: the name was lost, and
    // they hear so rather than a welcome.
    const bool nameLost = platform_.settings.loaded() != SettingsLoad::Whole;
    playback.startPlaying(sounds.oneplay, playback.soundPath(nameLost ? sounds::spost::pna : sounds::spost::pen));
    platform_.dialogs.setEraseCue([this] { playback.startPlaying(sounds.w, playback.soundPath(sounds::cues::erase)); });
    // The recording asks the first time; a voice asks again after a cancel.
    bool promptHeard = true;
    do {
        userid = platform_.dialogs.inputBox("Please enter your name, then press enter.", "yourname", promptHeard);
        promptHeard = false;
    } while (userid.empty());
    sounds.oneplay->Stop();
    platform_.dialogs.setEraseCue({});
    settings.write(Setting::PlayerName, userid);
    newPlayer_ = true;
}

void MainForm::welcomeNewPlayer() {
    if (!newPlayer_) return;
    // Said once, to a player who has just arrived and may not have read anything, where the keys
    // it names already work: the title music follows.
    playback.speakPrompt(sounds::help::firsttime);
    playback.speakPrompt(sounds::help::skipmusic);
}

void MainForm::loadBackgroundVolume() { sounds.bvol = settings.readNumber(Setting::GameMusicVolume); }

void MainForm::applyBackgroundVolume() {
    sounds.bvol = std::clamp(sounds.bvol, -10000, 0);
    if (sounds.backgroundSound) sounds.backgroundSound->SetVolume(sounds.bvol);
    settings.write(Setting::GameMusicVolume, sounds.bvol);
}

void MainForm::decorateLabels() {
    for (Label* label : {&lblM, &lblC}) {
        label->fontSize = 72;
        label->background = Colour{0, 0, 0};
        label->visible = true;
    }
    lblM.text = Colour{255, 0, 0};
    lblC.text = Colour{0, 255, 0};
    platform_.window.setLabels({lblM, lblC});
}

}  // namespace tinselor
