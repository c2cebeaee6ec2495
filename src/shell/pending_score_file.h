#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tinselor {

// The score that could not be posted, kept between runs as a signed 32-bit little-endian value.

// Reads the held score and deletes the file. A file too short to hold one counts as none.
std::optional<int32_t> takePendingScore(const std::string& path);
bool writePendingScore(const std::string& path, int32_t score, std::string& error);

}  // namespace tinselor
