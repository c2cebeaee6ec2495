#include "player_names.h"

#include <glib.h>

#include <cstdint>
#include <memory>
#include <vector>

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

// Unicode's format characters (zero-width spaces and joiners, bidirectional marks, embeddings,
// overrides and isolates, the soft hyphen, tags) show nothing themselves but change or hide
// what is around them. GLib knows the whole class from the Unicode tables.
bool isInvisibleFormat(char32_t c) { return g_unichar_type(static_cast<gunichar>(c)) == G_UNICODE_FORMAT; }

bool isBlank(char32_t c) { return g_unichar_isspace(static_cast<gunichar>(c)); }

struct Character {
    std::string_view bytes;
    bool blank;
};

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

}  // namespace

std::optional<std::string> acceptedName(std::string_view decoded) {
    std::vector<Character> characters;
    while (!decoded.empty()) {
        char32_t c = 0;
        const size_t length = nextCharacter(decoded, c);
        if (length == 0 || isControl(c) || isInvisibleFormat(c)) return std::nullopt;
        characters.push_back({decoded.substr(0, length), isBlank(c)});
        decoded.remove_prefix(length);
    }
    size_t first = 0;
    while (first < characters.size() && characters[first].blank) ++first;
    size_t end = std::min(characters.size(), first + kLongestName);
    // Trimmed after the cut too: a name cut just after a blank must not end in one.
    while (end > first && characters[end - 1].blank) --end;
    if (end == first) return std::nullopt;
    std::string name;
    for (size_t i = first; i < end; ++i) name.append(characters[i].bytes);
    return name;
}

std::string playerKey(std::string_view name) {
    // Compatibility forms first, so that a full-width or ligature letter folds like its plain
    // one; composed and decomposed accents end up alike.
    const GText compatible(g_utf8_normalize(name.data(), static_cast<gssize>(name.size()), G_NORMALIZE_NFKC));
    if (!compatible) return std::string(name);
    const GText folded(g_utf8_casefold(compatible.get(), -1));
    const GText key(g_utf8_normalize(folded.get(), -1, G_NORMALIZE_NFKC));
    return key ? key.get() : folded.get();
}

std::string nameForTheGame(std::string_view name) {
    std::string safe(name);
    for (char& c : safe) {
        if (c == '"' || c == ',' || c == '|') c = ' ';
    }
    return safe;
}

}  // namespace scores
