#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/board.h"
#include "game/difficulty.h"

namespace tinselor {

// What a gift's tick did: `pitch` is the height it is heard at now.
struct Fall {
    int32_t pitch = 0;
    bool landed = false;  // it broke on the ground, and its square is free
};

// What a sleigh's tick did: `pitch` is its distance, heard as a climbing pitch.
struct Climb {
    int32_t pitch = 0;
    bool escaped = false;
};

enum class Step { Moved, Bumped, Silent };
enum class WhipResult { Missed, Caught, LevelDone };
enum class StunResult { Missed, Stunned };
enum class Alarm { None, Gift, Sleigh };

// What a sweep of the whole row did.
struct Sweep {
    // Squares 1 to this were emptied; the rest wait for the level's own emptying.
    int32_t squaresEmptied = Squares;
    bool levelDone = false;  // an awarded gift was the level's last one to catch
};

// The game as it stands: the row of squares, the player, the counts and the pace. It holds no
// sound and touches no platform, so every rule can be tried on a copy. Its operations change it
// and say what happened; the game turns that into sounds and timers.
struct Field {
    // Squares 1-30; index 0 is never used.
    std::array<int32_t, 31> slotKind{};  // 1-4 a gift variant, SleighKind the sleigh, 0 nothing
    std::array<bool, 31> slotActive{};
    std::array<int32_t, 31> slotPitch{};  // the rate, in Hz, the square's sound plays at

    int32_t loc = 15;        // the player's square
    std::string wdir;        // walk direction, "l" or "r"
    bool wallHeard = false;  // the walk repeat has already bumped into the end of the row
    bool alarmsOn = true;

    int32_t bgifts = 0, cgifts = 0, tbgifts = 0, tcgifts = 0;  // broken, caught; this level and before
    int32_t numOfGifts = 0;                                    // most gifts falling at once
    int32_t GiftsToGet = 0;
    int32_t giftsFalling = 0;
    int32_t score = 0;
    int32_t level = 0;
    int32_t diflev = 1;  // 1 easy, 2 hard
    int32_t dropInterval = 0, fallInterval = 0;
    int32_t bonusSquare = 0;  // 0: no bonus in this game
    bool bonusTaken = false;
    bool sleighOut = false;

    const Difficulty& difficulty() const { return difficultyOf(diflev); }

    // The first level of a game at the difficulty set; the counts are cleared apart (clearCounts).
    void start(int32_t bonusAt);
    void clearCounts();

    bool roomForAGift() const { return giftsFalling < numOfGifts; }
    // `pitch` is the rate the gift's recording starts at: the top of its fall.
    void dropGift(int32_t square, int32_t kind, int32_t pitch);
    Fall fall(int32_t square);
    void launchSleigh(int32_t square);
    Climb climb(int32_t square);
    // Empties the row; with `award`, every gift and the sleigh on it is scored as caught.
    Sweep sweep(bool award);
    // Which alarm the player's square calls for.
    Alarm alarmDue() const;

    // `repeat`: a step of the walk repeat rather than a key press.
    Step step(const std::string& direction, bool repeat);
    WhipResult whip();
    StunResult stun();
    bool onTheBonus() const { return loc == bonusSquare && !bonusTaken; }
    void takeBonus(int32_t points);

    // Paces the next level; true when there is none, the game being won.
    bool finishLevel();
    // Charges the level's broken gifts, never below 0; false when none broke.
    bool chargeBrokenGifts();
    void addLevelToTotals();
    bool earnedSecrets() const { return score >= difficulty().secretsScore; }
};

}  // namespace tinselor
