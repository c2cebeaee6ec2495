#include "scores/board_cache.h"

#include <string_view>
#include <vector>

#include "scores/score_text.h"

namespace tinselor {
namespace {

constexpr std::string_view kEmptyPlace = "nobody,0";

std::vector<std::string_view> splitEntries(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t bar = text.find('|');
        parts.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos) return parts;
        text.remove_prefix(bar + 1);
    }
}

std::string spokenLine(std::string_view entry) {
    std::string line;
    for (char c : entry) {
        if (c == ',') {
            line += " , with ";
        } else {
            line += c;
        }
    }
    return line;
}

// The cached text of one board, or nothing when its file is missing or not one quoted string.
bool readBoardFile(const Files& files, const std::string& path, std::string& text) {
    const FileContents file = files.read(path);
    if (file.status != FileContents::Status::Read) return false;
    const std::vector<std::string_view> lines = splitLines(file.text);
    if (lines.empty()) return false;
    FieldReader reader(lines.front());
    std::string read;
    if (!reader.readQuoted(read) || !reader.atEnd()) return false;
    // A cache edited by hand can hold a line break inside the quotes; made safe here as the
    // local table is, what was read is what the next save writes.
    text = fitForQuotes(std::move(read));
    return true;
}

std::array<std::string, Boards::kSize> emptyBoardLines() {
    std::array<std::string, Boards::kSize> lines;
    lines.fill(spokenLine(kEmptyPlace));
    return lines;
}

// A board can come down with fewer than ten entries; the missing places are shown empty rather
// than left out so the player always hears ten.
std::array<std::string, Boards::kSize> boardLines(std::string_view text) {
    std::array<std::string, Boards::kSize> lines = emptyBoardLines();
    const std::vector<std::string_view> parts = splitEntries(text);
    for (size_t i = 0; i < lines.size() && i < parts.size(); ++i) lines[i] = spokenLine(parts[i]);
    return lines;
}

void loadBoard(const Files& files, const std::string& path, std::string& text,
               std::array<std::string, Boards::kSize>& lines) {
    text.clear();
    lines = readBoardFile(files, path, text) ? boardLines(text) : emptyBoardLines();
}

// One player named with a double quote must not keep the whole board from being cached.
bool saveBoard(Files& files, const std::string& path, const std::string& text, std::string& error) {
    return files.writeAtomically(path, quoted(fitForQuotes(text)) + std::string(kLineEnd), error);
}

}  // namespace

Boards::Boards() : easy(emptyBoardLines()), hard(emptyBoardLines()) {}

void Boards::load(const Files& files, const std::string& easyPath, const std::string& hardPath) {
    loadBoard(files, easyPath, easyText, easy);
    loadBoard(files, hardPath, hardText, hard);
}

bool saveBoards(Files& files, const std::string& easyPath, const std::string& hardPath, const std::string& easyText,
                const std::string& hardText, std::string& error) {
    // Both are tried: a failure with one board is no reason to keep the other one stale.
    std::string easyError;
    std::string hardError;
    const bool easySaved = saveBoard(files, easyPath, easyText, easyError);
    const bool hardSaved = saveBoard(files, hardPath, hardText, hardError);
    error = easyError.empty() || hardError.empty() ? easyError + hardError : easyError + "; " + hardError;
    return easySaved && hardSaved;
}

std::string completeBoardText(std::string body) {
    const size_t present = splitEntries(body).size();
    for (size_t i = present; i < Boards::kSize; ++i) {
        body += '|';
        body += kEmptyPlace;
    }
    return body;
}

}  // namespace tinselor
