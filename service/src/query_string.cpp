/*
 * Decodes URL query text. percentDecoded turns "%XY" escapes into bytes and, in a query, "+" into
 * a blank, and fails on a broken escape. parseQuery splits at "&", skips empty fields, splits each
 * field at its first "=" and decodes both halves; it fails as a whole if any half fails.
 */
#include "query_string.h"

namespace scores {
namespace {

// Gives the value of one hex digit in either case, or -1 for any other character, which the caller
// takes as a broken escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> percentDecoded(std::string_view text, Plus plus) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plus == Plus::IsBlank) {
            decoded += ' ';
        } else if (c == '%') {
            // Two characters must follow the "%": in "a%4" the "%" is at i 1 of 3, and 1 + 2 >= 3
            // refuses it.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

std::optional<std::vector<QueryField>> parseQuery(std::string_view query) {
    std::vector<QueryField> fields;
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view field = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        if (field.empty()) continue;
        const size_t equals = field.find('=');
        auto key = percentDecoded(field.substr(0, equals));
        auto value = percentDecoded(equals == std::string_view::npos ? std::string_view{} : field.substr(equals + 1));
        if (!key || !value) return std::nullopt;
        fields.push_back({std::move(*key), std::move(*value)});
    }
    return fields;
}

}  // namespace scores
