#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tinselor {

// What every Files reads. Only a regular file is read, so a FIFO or a device put in a file's
// place is Unreadable at once instead of waited on or read for ever, and so is a file larger than
// kLargestGameFile: far above the largest of the game's files (a cached board is under 70 KiB),
// and small enough that a file that is not ours cannot take the game's memory.
inline constexpr size_t kLargestGameFile = size_t{1} << 20;

// Why a file was not read, worded alike by every Files, after "Cannot read PATH: ".
inline constexpr const char* kNotARegularFile = "not a regular file";
inline constexpr const char* kLargerThanAnyGameFile = "larger than 1 MiB, too large to be one of the game's files";
// An open file asked for bytes it does not hold (FileReader::readAt).
inline constexpr const char* kPastItsEnd = "the part asked for runs past its end";

// Why a file was not opened (Files::open) when it holds more than the `largest` bytes its caller
// would read of it.
inline std::string largerThan(uint64_t largest) {
    constexpr uint64_t MiB = uint64_t{1} << 20;
    const std::string limit =
        largest >= MiB && largest % MiB == 0 ? std::to_string(largest / MiB) + " MiB" : std::to_string(largest) + " bytes";
    return "larger than " + limit + ", more than a file of its kind may hold";
}

}  // namespace tinselor
