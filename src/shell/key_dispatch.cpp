/*
 * Routes window key events by the current place. Form_KeyDown first lets Tab cut a long message on
 * any screen, then switches on place_. Menu, intro and score-list screens only record the key for
 * the code that waits on it, play goes to runGameKey, and the paused, speaker-test and web-wait
 * screens each take one or two keys. Form_KeyUp stops the walk timer when an arrow is released.
 */
#include "audio/sound_names.h"
#include "platform/keys.h"
#include "shell/main_form.h"

namespace tinselor {
namespace {

// Keys no screen had a use for.
constexpr int16_t CutKey = vk::Tab;   // ends a long message: a report, the help, a level change
constexpr int16_t RepeatKey = vk::M;  // says the last message again
constexpr int16_t WhereKey = vk::L;   // the level, the gifts still to catch, the player's square

}  // namespace

void MainForm::Form_KeyDown(int16_t code, int16_t shift) {
    if (platform_.trace.on()) platform_.trace.line("key down " + std::to_string(code) + " " + std::to_string(shift));
    // Tab is checked before the place, so during a message it cuts that message and does nothing
    // else.
    if (code == CutKey && playback.inMessage()) {
        playback.cutMessage();
        return;
    }
    switch (place_) {
        case Place::Menu:
        case Place::Intro:
        // The key is only recorded here; the waiting loop reads keydown_k and acts on it.
        case Place::ScoreMenu: keys.record(code, shift); return;
        case Place::TestSpeak:
            // In the speaker test only Delete acts.
            if (code == vk::Delete) game.activateSecrets();
            return;
        case Place::Paused:
            if (code == vk::P) {
                game.unpauseGame();
            } else if (code == vk::F1) {
                playback.startPlaying(sounds.oneplay, playback.soundPath(sounds::help::paused));
            }
            return;
        case Place::Game: runGameKey(code, shift); return;
        case Place::WebCall:
            // Esc sets the abandon flag that the web-call wait loop checks.
            if (code == vk::Escape) onlineScores.abandonWebCall();
            return;
        // In None, IfThenElse and Stopped every key is dropped.
        default: return;
    }
}

void MainForm::runGameKey(int16_t code, int16_t shift) {
    // Alt alone is the superweapon and nothing else.
    if (code == vk::Alt && shift == shiftbit::Alt) {
        if (game.secretsOn) game.fireSuperweapon();
        return;
    }
    // Every row tests the same key code, so at most one of them acts.
    switch (code) {
        case vk::Home:
            // applyBackgroundVolume clamps the result, so Home at 0 gives 200 and then 0, and
            // nothing changes.
            sounds.bvol += 200;
            applyBackgroundVolume();
            game.tickAtMusicLevel();
            break;
        case vk::End:
            // End at -9900 gives -10100, which is clamped to -10000.
            sounds.bvol -= 200;
            applyBackgroundVolume();
            game.tickAtMusicLevel();
            break;
        case vk::Escape: game.confirmQuit(); break;
        // Walking continues until the arrow's key up stops tmrWalk.
        case vk::Left: game.walk("l", ""); break;
        case vk::Right: game.walk("r", ""); break;
        case vk::Shift:
            // Shift collects the bonus only when pressed alone and only while the player stands on
            // it.
            if (shift == shiftbit::Shift && field.onTheBonus()) game.collectPointBonus();
            break;
        case vk::P: game.pauseGame(); break;
        case vk::S: game.speakWhileGameWaits([this] { game.reportStatus(false, false); }); break;
        case vk::F1:
            game.speakWhileGameWaits([this] {
                playback.speakPrompt(sounds::help::game);
                playback.speakPrompt(sounds::help::morekeys);
            });
            break;
        case RepeatKey: game.speakWhileGameWaits([this] { playback.repeatMessage(); }); break;
        case WhereKey: game.speakWhileGameWaits([this] { game.reportWhereThePlayerStands(); }); break;
        case vk::R: game.toggleAlarms(); break;
        case vk::Control:
            if (shift == shiftbit::Ctrl) game.crackWhip();
            break;
        case vk::Space:
            // The stun acts only while the sleigh is out.
            if (field.sleighOut) game.stun();
            break;
        default: break;
    }
}

void MainForm::Form_KeyUp(int16_t code, int16_t shift) {
    if (platform_.trace.on()) platform_.trace.line("key up " + std::to_string(code) + " " + std::to_string(shift));
    // Releasing either arrow stops the walk timer, even while the other is still held.
    if (code == vk::Left || code == vk::Right) game.tmrWalk->setEnabled(false);
}

}  // namespace tinselor
