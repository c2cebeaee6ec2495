/*
 * Keeps a fixed-size table of scores, highest points first, and reads and writes it as a file. The
 * file holds a checksum line, then one line per entry: quoted name, points and date-time. load
 * empties the table and reports it damaged when any entry line fails to parse or the checksum no
 * longer matches. save refuses a table holding a name that cannot be quoted.
 */
#include "scores/local_score_table.h"

#include <algorithm>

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

}  // namespace

void LocalScoreTable::reset() { entries.fill(ScoreEntry{}); }

// The entry goes before the first one with fewer points, so it lands after any equal scores. The
// last entry is pushed off the end, and an entry that beats none is refused.
bool LocalScoreTable::insert(const ScoreEntry& entry) {
    const auto place = std::find_if(entries.begin(), entries.end(),
                                    [&](const ScoreEntry& existing) { return existing.points < entry.points; });
    if (place == entries.end()) return false;
    std::move_backward(place, entries.end() - 1, entries.end());
    *place = entry;
    place->name = fitForQuotes(place->name);
    return true;
}

std::string LocalScoreTable::checksumText() const { return std::to_string(tableChecksum(entries)); }

LoadOutcome LocalScoreTable::load(const Files& files, const std::string& path, std::string& problem) {
    reset();
    const FileContents file = files.read(path);
    if (file.status == FileContents::Status::Missing) return LoadOutcome::Missing;
    if (file.status == FileContents::Status::Unreadable) {
        problem = file.error;
        return LoadOutcome::Damaged;
    }

    const std::vector<std::string_view> lines = splitLines(file.text);
    const std::string storedChecksum = lines.empty() ? std::string() : std::string(lines.front());
    // Lines beyond the table's size are ignored. A file of the checksum line alone leaves every
    // entry at its reset value, which the checksum must still match.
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
    // A carriage return inside a name reads (only CR LF ends a line) but could never be saved
    // again. Made fit after the checksum, which covers the names as they were written.
    for (ScoreEntry& entry : entries) entry.name = fitForQuotes(entry.name);
    return LoadOutcome::Loaded;
}

bool LocalScoreTable::save(Files& files, const std::string& path, std::string& error) const {
    std::string contents = checksumText() + std::string(kLineEnd);
    for (const ScoreEntry& entry : entries) {
        if (!fitsInQuotes(entry.name)) {
            error = "A name in the score table holds a double quote or a line break and cannot be saved";
            return false;
        }
        contents += entryLine(entry);
        contents += kLineEnd;
    }
    return files.writeAtomically(path, contents, error);
}

}  // namespace tinselor
