#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/scratch_file.h"
#include "scores/board_cache.h"

using tinselor::Boards;
using tinselor::fuzz::disk;
using tinselor::fuzz::expect;
using tinselor::fuzz::scratch;
using tinselor::fuzz::writeScratchFile;

// The input is both cache files, the easy board's bytes, a NUL and the hard board's (the game
// writes none); without a NUL both files hold the whole input. A board that loads and is cached
// again reads back the same. (An empty text is also what a file that did not load leaves, and
// caching that was never meant to give the empty board back.)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t easySize = nul ? static_cast<size_t>(nul - data) : size;
    const uint8_t* hard = nul ? nul + 1 : data;
    const size_t hardSize = nul ? size - easySize - 1 : size;
    Boards boards;
    boards.load(disk(), writeScratchFile("hse.tsl", data, easySize), writeScratchFile("hsi.tsl", hard, hardSize));

    std::string error;
    const std::string easyCopy = scratch().file("hse-again.tsl");
    const std::string hardCopy = scratch().file("hsi-again.tsl");
    if (!tinselor::saveBoards(disk(), easyCopy, hardCopy, boards.easyText, boards.hardText, error)) return 0;
    Boards again;
    again.load(disk(), easyCopy, hardCopy);
    expect(again.easyText == boards.easyText && again.hardText == boards.hardText);
    expect(boards.easyText.empty() || again.easy == boards.easy);
    expect(boards.hardText.empty() || again.hard == boards.hard);
    return 0;
}
