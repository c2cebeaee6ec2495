#include <algorithm>

#include "game/field.h"

namespace tinselor {

Step Field::step(const std::string& direction, bool repeat) {
    if (direction == "l" && loc != 1) {
        --loc;
    } else if (direction == "r" && loc != Squares) {
        ++loc;
    } else {
        // Every press against the end of the row bumps, a held key only once: a thud at every
        // repeat would drown what falls.
        if (repeat && wallHeard) return Step::Silent;
        wallHeard = true;
        return Step::Bumped;
    }
    wallHeard = false;
    return Step::Moved;
}

// The whip reaches the player's own square at any height; the sleigh is out of its reach. A whip
// at nothing never leaves the score below 0.
WhipResult Field::whip() {
    if (!slotActive[loc] || slotKind[loc] < 1 || slotKind[loc] >= SleighKind) {
        score = std::max(0, score - difficulty().giftPoints);
        return WhipResult::Missed;
    }
    slotActive[loc] = false;
    slotKind[loc] = 0;
    --giftsFalling;
    ++cgifts;
    score += difficulty().giftPoints;
    return cgifts == GiftsToGet ? WhipResult::LevelDone : WhipResult::Caught;
}

// A stun at nothing may take the score below 0; only a report's charges stop at 0.
StunResult Field::stun() {
    if (slotKind[loc] < SleighKind || !slotActive[loc]) {
        score -= difficulty().sleighPoints;
        return StunResult::Missed;
    }
    slotKind[loc] = 0;
    slotActive[loc] = false;
    score += difficulty().sleighPoints;
    sleighOut = false;
    return StunResult::Stunned;
}

void Field::takeBonus(int32_t points) {
    score += points;
    bonusTaken = true;
}

}  // namespace tinselor
