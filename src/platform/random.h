#pragma once
#include <cstdint>
#include <random>

#include "platform/clock.h"

namespace tinselor {

// The one generator behind every random draw. The game reseeds it from the clock before its
// draws; the clock is virtual under test, so a test's seed and script make every run repeatable.
class RandomSource {
public:
    RandomSource(const Clock& clock, uint64_t seed);

    // Mixes the clock into the state instead of replacing it: two reseeds in the same
    // millisecond must not replay the same draws.
    void reseedFromClock();
    double uniform();  // in [0, 1)

private:
    const Clock& clock_;
    std::mt19937_64 engine_;
};

// A whole number from 1 to n: the integer part of n times a uniform value, plus 1.
int drawWhole(RandomSource& random, int n);

}  // namespace tinselor
