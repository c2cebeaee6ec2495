/*
 * Sums each entry's name bytes, points and stamp fields into a value kept near kChecksumModulus,
 * then adds the ten entry sums the same way.
 */
#include "scores/score_checksum.h"

namespace tinselor {
namespace {

int64_t subtractOnceIfOver(int64_t value) { return value > kChecksumModulus ? value - kChecksumModulus : value; }

// Same result as subtracting the modulus for as long as the value is above it.
int64_t subtractWhileOver(int64_t value) {
    // This works for any positive value. 3*M+5 gives (3M+4)%M+1 = 5. A value equal to M stays M
    // and never drops to 0.
    return value > kChecksumModulus ? (value - 1) % kChecksumModulus + 1 : value;
}

}  // namespace

int64_t entryChecksum(const ScoreEntry& entry) {
    int64_t a = 1;
    for (char c : entry.name) a = subtractOnceIfOver(a + static_cast<unsigned char>(c));
    // Points can exceed the modulus many times over, so they need the looping form. Negative
    // points pass through unchanged.
    const int64_t s = subtractWhileOver(entry.points);
    const int64_t b = subtractWhileOver(a + s);
    const DateTime& t = entry.stamp;
    const int64_t c = subtractOnceIfOver(b + t.month + t.day + t.year);
    return subtractOnceIfOver(c + t.hour + t.minute + t.second);
}

int64_t tableChecksum(const std::array<ScoreEntry, 10>& entries) {
    int64_t total = 0;
    for (const ScoreEntry& entry : entries) total = subtractOnceIfOver(total + entryChecksum(entry));
    return total;
}

}  // namespace tinselor
