/*
 * Strips a text down to "-" and the ASCII digits, but keeps whole each well-formed UTF-8 sequence
 * for a character above U+00FF. digitsOnly walks the text front to back, asking
 * wideCharacterLength at each position whether such a sequence starts there; stray bytes that
 * start no such sequence are dropped one by one.
 */
#include "scores/digits_only.h"
#include <cstdint>

namespace tinselor {
namespace {

// The length of the UTF-8 sequence at the start of `text` when it encodes a character above
// U+00FF, else 0.
size_t wideCharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // For example, C3 A9 decodes to 0xE9, which is within one byte's range, so 0 comes back and
    // both bytes are dropped as non-digits.
    return code > 0xFF ? length : 0;
}

}  // namespace

std::string digitsOnly(std::string_view text) {
    std::string kept;
    while (!text.empty()) {
        if (const size_t wide = wideCharacterLength(text)) {
            kept.append(text.substr(0, wide));
            text.remove_prefix(wide);
            continue;
        }
        const char c = text.front();
        if (c == '-' || (c >= '0' && c <= '9')) kept += c;
        text.remove_prefix(1);
    }
    return kept;
}

}  // namespace tinselor
