/*
 * Plays the falling gifts and the sleigh in sound: it drops a gift on a free square, moves each
 * square's pitch on its timer's tick, breaks what lands, and keeps the alarm right for the
 * player's square. The field does the counting, and these methods load, pan, start and stop the
 * slot sounds and timers to match what it reports.
 */
#include "audio/sound_names.h"
#include "game/game.h"

namespace tinselor {

// At most eleven of the thirty squares are ever taken, so the search ends.
int32_t Game::drawFreeSquare() {
    int32_t s = 0;
    do {
        s = drawWhole(platform_.random, Squares);
    } while (field_.slotActive[s]);
    return s;
}

void Game::panToPlayer(int32_t square) { SoundEngine::PanToSquare(*sounds_.slotSound[square], square, field_.loc); }

void Game::dropGift() {
    if (gameTimersIdle() || !field_.roomForAGift()) return;
    platform_.random.reseedFromClock();
    const int32_t s = drawFreeSquare();
    const int32_t kind = drawWhole(platform_.random, 4);
    SoundHandle& gift = sounds_.slotSound[s];
    gift = engine_.LoadSound(sound("gifts/gift" + std::to_string(kind) + ".wav"));
    panToPlayer(s);
    gift->Play(Sound::PlayLooping);
    // The recording's own rate is the top of the fall, so a gift recorded at 44100 Hz lands on its
    // 22nd tick: 44100 - 22 × 1000 = 22100.
    field_.dropGift(s, kind, gift->GetFrequency());
    tmrGift[s]->setInterval(field_.fallInterval);
    tmrGift[s]->setEnabled(true);
    updateAlarms();
}

void Game::giftTimerTick(int32_t square) {
    if (gameTimersIdle()) return;
    // The sleigh shares the per-square timer, and its climbing pitch tells its distance.
    if (field_.slotKind[square] >= SleighKind) {
        const Climb climb = field_.climb(square);
        sounds_.slotSound[square]->SetFrequency(climb.pitch);
        if (climb.escaped) sleighEscaped();
        return;
    }
    const Fall fall = field_.fall(square);
    sounds_.slotSound[square]->SetFrequency(fall.pitch);
    if (fall.landed) landGift(square);
}

void Game::landGift(int32_t square) {
    const int32_t variant = draw(4);
    SoundHandle& broken = sounds_.slotSound[square];
    broken = engine_.LoadSound(sound("gifts/giftbreak" + std::to_string(variant) + ".wav"));
    panToPlayer(square);
    broken->Play(Sound::PlayOnce);
    // The field has already emptied the landed square, so only the player's own square can have an
    // alarm to silence.
    if (field_.loc == square) stopAlarms();
    tmrGift[square]->setEnabled(false);
}

void Game::updateAlarms() {
    switch (field_.alarmDue()) {
        case Alarm::None: stopAlarms(); break;
        case Alarm::Gift:
            stopSound(sounds_.sleighAlarm);
            playSound(sounds_.giftAlarm, Sound::PlayLooping);
            break;
        case Alarm::Sleigh:
            stopSound(sounds_.giftAlarm);
            playSound(sounds_.sleighAlarm, Sound::PlayLooping);
            break;
    }
}

void Game::stopAlarms() {
    stopSound(sounds_.giftAlarm);
    stopSound(sounds_.sleighAlarm);
}

void Game::toggleAlarms() {
    field_.alarmsOn = !field_.alarmsOn;
    if (field_.alarmsOn) {
        // Turning the alarms back on sounds the one the player's square calls for at once.
        updateAlarms();
    } else {
        stopAlarms();
    }
    playback_.startPlaying(sounds_.speech, sound(field_.alarmsOn ? sounds::help::alarmson : sounds::help::alarmsoff));
}

void Game::clearAllGifts(bool award) {
    const Sweep sweep = field_.sweep(award);
    // Only the squares the sweep emptied are stopped; when an awarded gift ends the level,
    // completeLevel's own unawarded sweep takes the rest.
    for (int32_t s = 1; s <= sweep.squaresEmptied; ++s) {
        // Entries for squares 1-30 stay null until createGiftTimers has run.
        if (tmrGift[s]) tmrGift[s]->setEnabled(false);
        stopSound(sounds_.slotSound[s]);
    }
    if (sweep.levelDone) completeLevel();
}

}  // namespace tinselor
