#pragma once
#include <cstddef>

namespace tinselor {

// What every Files reads. Only a regular file is read, so a FIFO or a device put in a file's
// place is Unreadable at once instead of waited on or read for ever, and so is a file larger than
// kLargestGameFile: far above the largest of the game's files (a cached board is under 70 KiB),
// and small enough that a file that is not ours cannot take the game's memory.
inline constexpr size_t kLargestGameFile = size_t{1} << 20;

// Why a file was not read, worded alike by every Files, after "Cannot read PATH: ".
inline constexpr const char* kNotARegularFile = "not a regular file";
inline constexpr const char* kLargerThanAnyGameFile = "larger than 1 MiB, too large to be one of the game's files";

}  // namespace tinselor
