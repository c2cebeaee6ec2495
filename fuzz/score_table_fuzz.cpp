#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/scratch_file.h"
#include "scores/local_score_table.h"

using tinselor::LoadOutcome;
using tinselor::LocalScoreTable;
using tinselor::fuzz::disk;
using tinselor::fuzz::expect;
using tinselor::fuzz::scratch;

// Whatever the file holds, the table that comes out is whole; a table that loads and is saved again
// reads back as the same table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LocalScoreTable table;
    std::string problem;
    const LoadOutcome outcome = table.load(disk(), tinselor::fuzz::writeScratchFile("hs.tsl", data, size), problem);
    if (outcome != LoadOutcome::Loaded) {
        LocalScoreTable fresh;
        fresh.reset();
        expect(table.checksumText() == fresh.checksumText());
        return 0;
    }
    std::string error;
    if (!table.save(disk(), scratch().file("saved.tsl"), error)) return 0;
    LocalScoreTable again;
    expect(again.load(disk(), scratch().file("saved.tsl"), problem) == LoadOutcome::Loaded);
    expect(again.checksumText() == table.checksumText());
    return 0;
}
