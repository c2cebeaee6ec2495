/*
 * Keeps one pending score in a four-byte little-endian file. writePendingScore replaces the file
 * atomically; takePendingScore reads the file and deletes it.
 */
#include "shell/pending_score_file.h"

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/file_reading.h"

namespace tinselor {

std::optional<int32_t> takePendingScore(const std::string& path) {
    const FileContents file = readWholeFile(path);
    // With no file, nothing is taken and nothing is removed.
    if (file.status == FileContents::Status::Missing) return std::nullopt;
    std::error_code ignored;
    // The file is removed even when too short, so it is never read twice; a failed removal is
    // ignored.
    std::filesystem::remove(path, ignored);
    if (file.text.size() < 4) return std::nullopt;
    uint32_t value = 0;
    // Bytes 01 02 00 00 build 0x00000201, which is 513.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(file.text[static_cast<size_t>(i)]);
    return static_cast<int32_t>(value);
}

bool writePendingScore(const std::string& path, int32_t score, std::string& error) {
    // -1 is written as FF FF FF FF.
    const auto value = static_cast<uint32_t>(score);
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return writeFileAtomically(path, bytes, error);
}

}  // namespace tinselor
