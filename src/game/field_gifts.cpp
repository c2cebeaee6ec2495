#include <algorithm>

#include "game/field.h"

namespace tinselor {
namespace {

// Height is heard as pitch: a gift recorded at 44100 Hz lands on its 22nd step. A recording at
// any other rate never reads exactly 22100, so it lands at the first step at or below it, and the
// rate never goes below what the sound output accepts.
constexpr int32_t FallStepHz = 1000;
constexpr int32_t LandingHz = 22100;
constexpr int32_t LowestHz = 100;

// Distance is heard as pitch: the sleigh climbs from 66100 Hz and is gone above 99000 Hz.
constexpr int32_t LaunchHz = 66100;
constexpr int32_t ClimbStepHz = 1000;
constexpr int32_t EscapeAboveHz = 99000;

}  // namespace

void Field::dropGift(int32_t square, int32_t kind, int32_t pitch) {
    slotKind[square] = kind;
    slotPitch[square] = pitch;
    slotActive[square] = true;
    ++giftsFalling;
}

Fall Field::fall(int32_t square) {
    slotPitch[square] = std::max(slotPitch[square] - FallStepHz, LowestHz);
    if (slotPitch[square] > LandingHz) return {slotPitch[square], false};
    --giftsFalling;
    slotKind[square] = 0;
    slotActive[square] = false;
    ++bgifts;
    return {slotPitch[square], true};
}

void Field::launchSleigh(int32_t square) {
    slotKind[square] = SleighKind;
    slotActive[square] = true;
    slotPitch[square] = LaunchHz;
    sleighOut = true;
}

Climb Field::climb(int32_t square) {
    slotPitch[square] += ClimbStepHz;
    return {slotPitch[square], slotPitch[square] > EscapeAboveHz};
}

Sweep Field::sweep(bool award) {
    for (int32_t s = 1; s <= Squares; ++s) {
        if (award && slotActive[s]) {
            if (slotKind[s] == SleighKind) {
                score += difficulty().sleighPoints;
            } else {
                score += difficulty().giftPoints;
                ++cgifts;
                // The level's own emptying takes the rest of the row, unscored.
                if (cgifts == GiftsToGet) return {s - 1, true};
            }
        }
        slotActive[s] = false;
        if (slotKind[s] == SleighKind) sleighOut = false;
        slotKind[s] = 0;
    }
    giftsFalling = 0;
    return {};
}

Alarm Field::alarmDue() const {
    if (!slotActive[loc]) return Alarm::None;
    return slotKind[loc] < SleighKind ? Alarm::Gift : Alarm::Sleigh;
}

}  // namespace tinselor
