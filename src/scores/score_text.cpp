/*
 * Provides the text rules of score files: quoting, making text fit for quotes, splitting contents
 * into lines, and reading one line's fields. FieldReader keeps the unread rest as a view into the
 * caller's line, so that line must outlive the reader. takeEnclosed serves both quoted strings and
 * "#" stamps.
 */
#include "scores/score_text.h"

#include <algorithm>
#include <charconv>

namespace tinselor {
namespace {

// The text between `mark` at the front of `rest` and the next `mark`, or nothing.
bool takeEnclosed(std::string_view& rest, char mark, std::string_view& inner) {
    // The field must start with the mark, or nothing is taken.
    if (rest.empty() || rest.front() != mark) return false;
    // The search starts after the opening mark so it cannot serve as the close; for "\"Ann\",5"
    // inner is "Ann" and rest becomes ",5".
    const size_t close = rest.find(mark, 1);
    if (close == std::string_view::npos) return false;
    inner = rest.substr(1, close - 1);
    rest.remove_prefix(close + 1);
    return true;
}

}  // namespace

std::string quoted(std::string_view text) {
    std::string result;
    // The two extra bytes are for the quotes.
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

bool fitsInQuotes(std::string_view text) { return text.find_first_of("\"\r\n") == std::string_view::npos; }

std::string fitForQuotes(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::vector<std::string_view> splitLines(std::string_view contents) {
    std::vector<std::string_view> lines;
    while (!contents.empty()) {
        const size_t end = contents.find('\n');
        std::string_view line = contents.substr(0, end);
        // A CR is dropped only before an LF, so a last line with no LF keeps its CR; "a\r\nb"
        // gives "a" and "b", and a final "\n" adds no empty line.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Without an LF, the whole rest is the last line and is used up.
        contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
    }
    return lines;
}

bool FieldReader::readQuoted(std::string& text) {
    std::string_view inner;
    if (!takeEnclosed(rest_, '"', inner)) return false;
    text.assign(inner);
    return true;
}

bool FieldReader::readNumber(int32_t& number) {
    // The field runs to the next comma, or to the line end when there is none; the comma stays for
    // readComma.
    const std::string_view field = rest_.substr(0, rest_.find(','));
    int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // "12x" fails because parsing stops before the "x"; empty text and values beyond int32 fail
    // too. "-5" reads, but "+5" does not.
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return false;
    number = value;
    rest_.remove_prefix(field.size());
    return true;
}

bool FieldReader::readDateTime(DateTime& stamp) {
    // A copy is parsed because takeEnclosed consumes the stamp before parseDateTime can reject it,
    // and a failed read must leave rest_ unchanged.
    std::string_view rest = rest_;
    std::string_view inner;
    if (!takeEnclosed(rest, '#', inner)) return false;
    const auto parsed = parseDateTime(inner);
    if (!parsed) return false;
    stamp = *parsed;
    rest_ = rest;
    return true;
}

bool FieldReader::readComma() {
    if (rest_.empty() || rest_.front() != ',') return false;
    rest_.remove_prefix(1);
    return true;
}

}  // namespace tinselor
