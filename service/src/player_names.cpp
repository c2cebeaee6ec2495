#include "player_names.h"

#include <cstdint>

namespace scores {
namespace {

// The length in bytes of the UTF-8 character at the start of `text` and its code point, or 0
// when the bytes there are not a well-formed, shortest-form character.
size_t nextCharacter(std::string_view text, char32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    size_t length = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

}  // namespace

std::optional<std::string> acceptedName(std::string_view decoded) {
    std::string name;
    size_t characters = 0;
    while (!decoded.empty()) {
        char32_t c = 0;
        const size_t length = nextCharacter(decoded, c);
        if (length == 0 || isControl(c)) return std::nullopt;
        if (characters < kLongestName) name.append(decoded.substr(0, length));
        ++characters;
        decoded.remove_prefix(length);
    }
    if (name.empty()) return std::nullopt;
    return name;
}

std::string nameForTheGame(std::string_view name) {
    std::string safe(name);
    for (char& c : safe) {
        if (c == '"' || c == ',' || c == '|') c = ' ';
    }
    return safe;
}

}  // namespace scores
