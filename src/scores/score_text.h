#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scores/score_entry.h"

namespace tinselor {

// The conventions all score files share: CR LF line ends, strings in double quotes without any
// escaping, decimal numbers, stamps between "#" signs, fields joined by ",".
inline constexpr std::string_view kLineEnd = "\r\n";

std::string quoted(std::string_view text);

// A quoted string cannot carry a double quote or a line break: such text would not read back.
bool fitsInQuotes(std::string_view text);
// The text made fit to be quoted: a double quote becomes a single one, a CR or LF a blank. Names
// come from players and from the service; one stray character must not cost a whole file.
std::string fitForQuotes(std::string text);

// The lines of a file's contents. A line ends at LF, and a CR just before it is dropped, so a
// file whose line ends were turned into LF alone still reads. A last line without an end counts.
std::vector<std::string_view> splitLines(std::string_view contents);

// Reads the fields of one line from left to right. Every read returns false and leaves the
// reader where it was when the text there is not what the writer would have put.
class FieldReader {
public:
    explicit FieldReader(std::string_view line) : rest_(line) {}

    bool readQuoted(std::string& text);
    bool readNumber(int32_t& number);  // up to the next "," or the line end
    bool readDateTime(DateTime& stamp);
    bool readComma();
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

}  // namespace tinselor
