#include <algorithm>
#include <charconv>

#include "shell/main_form.h"

namespace tinselor {
namespace {

const char* const Application = "Quillmoor, QM";
const char* const Section = "Tinselor";
const char* const NoName = "nono";

}  // namespace

int32_t parseVolume(const std::string& text) {
    int64_t value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && *begin == ' ') ++begin;
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) return text.find('-') != std::string::npos ? -10000 : 0;
    if (error != std::errc()) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string MainForm::readSetting(const std::string& key, const std::string& fallback) {
    return platform_.settings.read(Application, Section, key, fallback);
}

void MainForm::writeSetting(const std::string& key, const std::string& value) {
    platform_.settings.write(Application, Section, key, value);
}

void MainForm::tellIfSettingsDamaged() {
    if (platform_.settings.damagedOnLoad()) playback.playAndWait(sounds.oneplay, spath + "/info/sfd.wav");
}

void MainForm::askPlayerName() {
    userid = readSetting("username", NoName);
    if (userid != NoName) return;
    playback.startPlaying(sounds.oneplay, spath + "/spost/pen.wav");
    platform_.dialogs.setEraseCue([this] { playback.startPlaying(sounds.w, spath + "/cues/erase.wav"); });
    // The recording asks the first time; a voice asks again after a cancel.
    bool promptHeard = true;
    do {
        userid = platform_.dialogs.inputBox("Please enter your name, then press enter.", "yourname", promptHeard);
        promptHeard = false;
    } while (userid.empty());
    sounds.oneplay->Stop();
    platform_.dialogs.setEraseCue({});
    writeSetting("username", userid);
    // Said once, to a player who has just arrived and may not have read anything.
    playback.playAndWait(sounds.speech, spath + "/help/firsttime.wav");
}

void MainForm::loadBackgroundVolume() { sounds.bvol = parseVolume(readSetting("bvol", "0")); }

void MainForm::applyBackgroundVolume() {
    sounds.bvol = std::clamp(sounds.bvol, -10000, 0);
    if (sounds.backgroundSound) sounds.backgroundSound->SetVolume(sounds.bvol);
    writeSetting("bvol", std::to_string(sounds.bvol));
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
