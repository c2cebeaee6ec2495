/*
 * Keeps the score that could not be posted as four bytes, lowest byte first, and beside it a
 * one-line text record naming the board and the score. Reading only looks at the files and never
 * changes them. Writing goes through writeAtomically.
 */
#include "scores/pending_score_file.h"

#include "scores/service_requests.h"

namespace tinselor {

PendingScoreRead readPendingScore(const Files& files, const std::string& path) {
    const FileContents file = files.read(path);
    PendingScoreRead read;
    // A missing file is not an error: the status stays None and the score stays 0.
    if (file.status == FileContents::Status::Missing) return read;
    if (file.status == FileContents::Status::Unreadable || file.text.size() < 4) {
        read.status = PendingScoreRead::Status::Unreadable;
        read.error = file.status == FileContents::Status::Unreadable ? file.error : path + " is shorter than a score";
        return read;
    }
    uint32_t value = 0;
    // Bytes are folded from the fourth down to the first, so the first byte is the lowest: bytes
    // 0x2C 0x01 0x00 0x00 give 300. Any bytes after the fourth are ignored.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(file.text[static_cast<size_t>(i)]);
    read.status = PendingScoreRead::Status::Held;
    // Going back through int32_t restores a negative score: four 0xFF bytes read as -1.
    read.score = static_cast<int32_t>(value);
    return read;
}

bool writePendingScore(Files& files, const std::string& path, int32_t score, std::string& error) {
    const auto value = static_cast<uint32_t>(score);
    std::string bytes;
    // This is the mirror of the read: the lowest byte goes first, and -1 becomes four 0xFF bytes.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return files.writeAtomically(path, bytes, error);
}

namespace {

std::string boardRecord(const std::string& boardId, int32_t score) {
    return boardId + " " + std::to_string(score) + "\n";
}

}  // namespace

std::optional<std::string> readPendingBoard(const Files& files, const std::string& path, int32_t score) {
    const FileContents file = files.read(path);
    // A missing or unreadable record both mean no board.
    if (file.status != FileContents::Status::Read) return std::nullopt;
    for (const char* board : {kEasyBoardId, kHardBoardId}) {
        // The match is exact, text and newline included. A record for 300 does not match a score
        // of 301, so the caller gets no board.
        if (file.text == boardRecord(board, score)) return board;
    }
    return std::nullopt;
}

bool writePendingBoard(Files& files, const std::string& path, const std::string& boardId, int32_t score,
                       std::string& error) {
    return files.writeAtomically(path, boardRecord(boardId, score), error);
}

}  // namespace tinselor
