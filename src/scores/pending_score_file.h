#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.h"

namespace tinselor {

// The score that could not be posted, kept between runs as a signed 32-bit little-endian value.
// The file is the only copy that survives a crash or a kill, so reading it never removes it.

struct PendingScoreRead {
    enum class Status { None, Held, Unreadable };
    Status status = Status::None;
    int32_t score = 0;
    std::string error;  // why an Unreadable file could not be read
};

// A file too short to hold a score is Unreadable, as is one the system refuses to read.
PendingScoreRead readPendingScore(const Files& files, const std::string& path);
bool writePendingScore(Files& files, const std::string& path, int32_t score, std::string& error);

// The board the score was won on, in a file of its own beside the score's, so that the score's
// four bytes stay what every version reads. The record names its score too: one left from
// another score, or naming no board of ours, is no record.
std::optional<std::string> readPendingBoard(const Files& files, const std::string& path, int32_t score);
bool writePendingBoard(Files& files, const std::string& path, const std::string& boardId, int32_t score,
                       std::string& error);

}  // namespace tinselor
