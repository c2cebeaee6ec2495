#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/scratch_file.h"
#include "shell/pending_score_file.h"

using tinselor::fuzz::expect;

// The held score is four bytes, a signed little-endian number; nothing shorter is a score.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<int32_t> score = tinselor::takePendingScore(tinselor::fuzz::writeScratchFile("h.tsl", data, size));
    if (size < 4) {
        expect(!score);
    } else if (score) {
        const uint32_t stored = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
        expect(static_cast<uint32_t>(*score) == stored);
    }
    return 0;
}
