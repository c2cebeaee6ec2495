#include <algorithm>

#include "platform/keys.h"
#include "platform/speech_wait.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

// Spoken to its end while the pump runs, so keys are recorded meanwhile; false when the voice
// cannot speak. A voice that never tells the end holds the list only for the text's time limit.
bool speakToTheEnd(MainForm& form, const std::string& text) {
    Speech& voice = form.platform().speech;
    if (!voice.speak(text, false)) return false;
    waitForSpeech(form.pump(), voice, text);
    return true;
}

ScoreList onlineBoard(const std::array<std::string, Boards::kSize>& lines, const char* help, const std::string& spath) {
    ScoreList list;
    std::copy(lines.begin(), lines.end(), list.items.begin());
    list.spellsNames = true;
    list.help = help;
    list.noSpeechSound = spath + "/info/notts.wav";
    return list;
}

}  // namespace

void MainForm::readEasyBoard() { readScoreList(onlineBoard(boards.easy, kScoreListHelp, spath)); }

void MainForm::readHardBoard() { readScoreList(onlineBoard(boards.hard, kHardBoardHelp, spath)); }

void MainForm::readScoreList(const ScoreList& list) {
    Speech& voice = platform_.speech;
    auto tellSpeechFailed = [&] { playback.playAndWait(sounds.oneplay, list.noSpeechSound); };
    setPlace(Place::ScoreMenu);
    keys.HasAlreadyPressedKey = false;
    int32_t position = 1;
    keys.keydown_k = 0;
    keys.keydown_s = 0;

    if (!speakToTheEnd(*this, list.help)) return tellSpeechFailed();
    keys.HasAlreadyPressedKey = false;
    // A pass before any key is pressed speaks position 1 right after the help.
    while (keys.keydown_k != vk::Return) {
        if (keys.HasAlreadyPressedKey) {
            pump().wait();
            continue;
        }
        keys.HasAlreadyPressedKey = true;
        if (keys.keydown_k == vk::F1) {
            if (!voice.speak(scoreListKeys(list.spellsNames), true)) return tellSpeechFailed();
            keys.keydown_k = 0;
            keys.keydown_s = 0;
            continue;
        }
        if (list.spellsNames && keys.keydown_k == vk::Space) {
            voice.silence();
            keys.keydown_k = 0;
            keys.keydown_s = 0;
            // A name sent by the service can be thousands of letters long: a key pressed while
            // it is spelt stops the spelling and is acted on at once.
            for (const std::string& character : nameSpelling(list.item(position))) {
                if (!speakToTheEnd(*this, character)) return tellSpeechFailed();
                if (!keys.HasAlreadyPressedKey) break;
            }
            if (!keys.HasAlreadyPressedKey) continue;
        }
        position = scoreListPosition(position, keys.keydown_k);
        if (!voice.speak(scoreListLine(position, list.item(position)), true)) return tellSpeechFailed();
        keys.keydown_k = 0;
        keys.keydown_s = 0;
        pump().wait();
    }
    voice.silence();
    keys.keydown_k = 0;
    keys.keydown_s = 0;
    keys.HasAlreadyPressedKey = true;
}

}  // namespace tinselor
