/*
 * Draws every random value from one seeded 64-bit Mersenne Twister, folding the clock into it on
 * reseed.
 */
#include "platform/random.h"

namespace tinselor {

RandomSource::RandomSource(const Clock& clock, uint64_t seed) : clock_(clock), engine_(seed) {}

void RandomSource::reseedFromClock() {
    const uint64_t now = static_cast<uint64_t>(clock_.nowMs());
    engine_.seed(engine_() ^ (now * 0x9E3779B97F4A7C15ull));
}

double RandomSource::uniform() { return std::generate_canonical<double, 53>(engine_) * (1.0 - 1e-12); }

// For n = 6, uniform 0.9 gives 5 + 1 = 6.
int drawWhole(RandomSource& random, int n) { return static_cast<int>(n * random.uniform()) + 1; }

}  // namespace tinselor
