#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/scratch_file.h"
#include "scores/pending_score_file.h"

using tinselor::fuzz::expect;

// The held score is four bytes, a signed little-endian number; nothing shorter is a score, and a
// file that is there is never taken for no file at all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Status = tinselor::PendingScoreRead::Status;
    const tinselor::PendingScoreRead read =
        tinselor::readPendingScore(tinselor::fuzz::disk(), tinselor::fuzz::writeScratchFile("h.tsl", data, size));
    expect(read.status != Status::None);
    if (size < 4) {
        expect(read.status == Status::Unreadable && !read.error.empty());
    } else {
        expect(read.status == Status::Held);
        const uint32_t stored = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
        expect(static_cast<uint32_t>(read.score) == stored);
    }
    return 0;
}
