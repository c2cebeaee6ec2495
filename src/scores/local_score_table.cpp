#include "scores/local_score_table.h"

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/file_reading.h"
#include "scores/score_checksum.h"
#include "scores/score_text.h"

namespace tinselor {
namespace {

std::string entryLine(const ScoreEntry& entry) {
    return quoted(entry.name) + "," + std::to_string(entry.points) + "," + formatDateTime(entry.stamp);
}

bool parseEntryLine(std::string_view line, ScoreEntry& entry) {
    FieldReader reader(line);
    return reader.readQuoted(entry.name) && reader.readComma() && reader.readNumber(entry.points) &&
           reader.readComma() && reader.readDateTime(entry.stamp) && reader.atEnd();
}

// The player types the name; a double quote or a line break in it would make the whole file
// unreadable, so those characters are replaced rather than risk every score.
std::string writableName(std::string name) {
    std::replace(name.begin(), name.end(), '"', '\'');
    std::replace(name.begin(), name.end(), '\r', ' ');
    std::replace(name.begin(), name.end(), '\n', ' ');
    return name;
}

}  // namespace

void LocalScoreTable::reset() {
    entries.fill(ScoreEntry{});
}

bool LocalScoreTable::insert(const ScoreEntry& entry) {
    const auto place = std::find_if(entries.begin(), entries.end(),
                                    [&](const ScoreEntry& existing) { return existing.points < entry.points; });
    if (place == entries.end()) return false;
    std::move_backward(place, entries.end() - 1, entries.end());
    *place = entry;
    place->name = writableName(place->name);
    return true;
}

std::string LocalScoreTable::checksumText() const {
    return std::to_string(tableChecksum(entries));
}

LoadOutcome LocalScoreTable::load(const std::string& path, std::string& problem) {
    reset();
    const FileContents file = readWholeFile(path);
    if (file.status == FileContents::Status::Missing) return LoadOutcome::Missing;
    if (file.status == FileContents::Status::Unreadable) {
        problem = file.error;
        return LoadOutcome::Damaged;
    }

    const std::vector<std::string_view> lines = splitLines(file.text);
    const std::string storedChecksum = lines.empty() ? std::string() : std::string(lines.front());
    const size_t entryLines = std::min(kSize, lines.empty() ? 0 : lines.size() - 1);
    for (size_t i = 0; i < entryLines; ++i) {
        if (!parseEntryLine(lines[i + 1], entries[i])) {
            reset();
            problem = path + ": line " + std::to_string(i + 2) + " is not a score entry";
            return LoadOutcome::Damaged;
        }
    }
    if (storedChecksum != checksumText()) {
        reset();
        problem = path + ": the scores do not match their checksum";
        return LoadOutcome::Damaged;
    }
    return LoadOutcome::Loaded;
}

bool LocalScoreTable::save(const std::string& path, std::string& error) const {
    std::string contents = checksumText() + std::string(kLineEnd);
    for (const ScoreEntry& entry : entries) {
        if (!fitsInQuotes(entry.name)) {
            error = "A name in the score table holds a double quote or a line break and cannot be saved";
            return false;
        }
        contents += entryLine(entry);
        contents += kLineEnd;
    }
    return writeFileAtomically(path, contents, error);
}

}  // namespace tinselor
