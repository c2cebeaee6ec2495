/*
 * Reads a list of ten scores aloud: either the local table's points, or an online board whose
 * names can be spelt. Each public reader builds a ScoreList and passes it to readScoreList. That
 * method sets the ScoreMenu place so key downs are recorded, speaks the help to its end, then
 * speaks one position for each new key until Return. The HasAlreadyPressedKey flag lets each
 * recorded key be acted on once: the loop acts only while the flag is false, and sets it as it
 * acts.
 */
#include <algorithm>

#include "audio/sound_names.h"
#include "platform/keys.h"
#include "platform/speech_wait.h"
#include "scores/score_lists.h"

namespace tinselor {

bool ScoreLists::speakToTheEnd(const std::string& text) {
    // When the voice refuses the text, nothing is waited for, so the caller can play its no-speech
    // sound instead.
    if (!voice_.speak(text, false)) return false;
    waitForSpeech(pump_, voice_, text);
    return true;
}

ScoreList ScoreLists::onlineBoard(const std::array<std::string, Boards::kSize>& lines, const char* help) const {
    ScoreList list;
    // The board's lines are taken as the service sent them, and spellsNames lets Space spell the
    // name at the current position.
    std::copy(lines.begin(), lines.end(), list.items.begin());
    list.spellsNames = true;
    list.help = help;
    list.noSpeechSound = playback_.soundPath(sounds::info::notts);
    return list;
}

void ScoreLists::readLocalScores() {
    ScoreList list;
    // Only each local entry's points are read, one per item; names and stamps are left out.
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i] = std::to_string(book_.localScores.entries[i].points);
    list.help = kScoreListHelp;
    list.noSpeechSound = playback_.soundPath(sounds::menu::notts);
    readScoreList(list);
}

void ScoreLists::readEasyBoard() { readScoreList(onlineBoard(book_.boards.easy, kScoreListHelp)); }

void ScoreLists::readHardBoard() { readScoreList(onlineBoard(book_.boards.hard, kHardBoardHelp)); }

void ScoreLists::readScoreList(const ScoreList& list) {
    auto tellSpeechFailed = [&] { playback_.playAndWait(sounds_.oneplay, list.noSpeechSound); };
    places_.setPlace(Place::ScoreMenu);
    // The flag is reset and old keys forgotten, so a key pressed before the list opened is not
    // taken.
    keys_.HasAlreadyPressedKey = false;
    int32_t position = 1;
    keys_.forget();

    // Returning the void call ends the list when the help cannot be spoken.
    if (!speakToTheEnd(list.help)) return tellSpeechFailed();
    // The flag is cleared after the help so the first pass runs; a key recorded during the help is
    // the one that pass acts on.
    keys_.HasAlreadyPressedKey = false;
    // A pass before any key is pressed speaks position 1 right after the help.
    while (keys_.keydown_k != vk::Return) {
        // Idles until a newly recorded key clears the flag.
        if (keys_.HasAlreadyPressedKey) {
            pump_.wait();
            continue;
        }
        keys_.HasAlreadyPressedKey = true;
        if (keys_.keydown_k == vk::F1) {
            if (!voice_.speak(scoreListKeys(list.spellsNames), true)) return tellSpeechFailed();
            keys_.forget();
            continue;
        }
        if (list.spellsNames && keys_.keydown_k == vk::Space) {
            // The line being read is cut before the spelling begins.
            voice_.silence();
            keys_.forget();
            // A name sent by the service can be thousands of letters long: a key pressed while
            // it is spelt stops the spelling and is acted on at once.
            for (const std::string& character : nameSpelling(list.item(position))) {
                if (!speakToTheEnd(character)) return tellSpeechFailed();
                // A key recorded during a letter clears the flag, and the spelling ends there.
                if (!keys_.HasAlreadyPressedKey) break;
            }
            // A spelling that ran to its end falls through, and a line is spoken for the Space
            // key.
            if (!keys_.HasAlreadyPressedKey) continue;
        }
        position = scoreListPosition(position, keys_.keydown_k);
        if (!voice_.speak(scoreListLine(position, list.item(position)), true)) return tellSpeechFailed();
        keys_.forget();
        pump_.wait();
    }
    // Return is forgotten and the flag left set, so the menu loop this returns to does not take it
    // as a new key.
    voice_.silence();
    keys_.forget();
    keys_.HasAlreadyPressedKey = true;
}

}  // namespace tinselor
