/*
 * Maps a browser key code, which names the physical key, and the page's modifier bits to the
 * game's virtual key and shift bits. Keypad codes are looked up first, with Num Lock choosing
 * their meaning. Then come the named keys, then letters, digits and F1 to F12 worked out from the
 * name itself. An unknown code gives nothing.
 */
#include "platform/web/web_key_table.h"

#include "platform/keys.h"

namespace tinselor::web {
namespace {

// One row of the table: the browser's code name and the virtual key it gives.
struct NamedKey {
    std::string_view code;
    int16_t key;
};

// What pad 5 gives when Num Lock is off.
constexpr int16_t Clear = 12;

// Matched exactly and case-sensitively. Left and right Shift, Control and Alt give the same key,
// so the game cannot tell the two sides apart.
constexpr NamedKey namedKeys[] = {
    {"Backspace", vk::Back},
    {"Tab", vk::Tab},
    {"Enter", vk::Return},
    {"ShiftLeft", vk::Shift},
    {"ShiftRight", vk::Shift},
    {"ControlLeft", vk::Control},
    {"ControlRight", vk::Control},
    {"AltLeft", vk::Alt},
    {"AltRight", vk::Alt},
    {"Pause", vk::Pause},
    {"CapsLock", vk::CapsLock},
    {"Escape", vk::Escape},
    {"Space", vk::Space},
    {"PageUp", vk::PageUp},
    {"PageDown", vk::PageDown},
    {"End", vk::End},
    {"Home", vk::Home},
    {"ArrowLeft", vk::Left},
    {"ArrowUp", vk::Up},
    {"ArrowRight", vk::Right},
    {"ArrowDown", vk::Down},
    {"Insert", vk::Insert},
    {"Delete", vk::Delete},
    {"NumLock", vk::NumLock},
    {"ScrollLock", vk::ScrollLock},
    // The punctuation codes of a US keyboard, as Windows names them.
    {"Semicolon", 186},
    {"Equal", 187},
    {"Comma", 188},
    {"Minus", 189},
    {"Period", 190},
    {"Slash", 191},
    {"Backquote", 192},
    {"BracketLeft", 219},
    {"Backslash", 220},
    {"BracketRight", 221},
    {"Quote", 222},
};

// The pad is matched by position, since what its keys mean hangs on Num Lock, not on the layout.
struct PadKey {
    std::string_view code;
    // Taken when the page reports Num Lock on; withoutNumLock otherwise.
    int16_t withNumLock;
    int16_t withoutNumLock;
};

// With Num Lock on, the pad gives digits and the decimal point; with it off, it gives the cursor
// keys marked on it. The operators and pad Enter are the same either way, and pad Enter gives
// plain Return.
constexpr PadKey padKeys[] = {
    {"Numpad0", vk::Numpad0 + 0, vk::Insert},
    {"Numpad1", vk::Numpad0 + 1, vk::End},
    {"Numpad2", vk::Numpad0 + 2, vk::Down},
    {"Numpad3", vk::Numpad0 + 3, vk::PageDown},
    {"Numpad4", vk::Numpad0 + 4, vk::Left},
    {"Numpad5", vk::Numpad0 + 5, Clear},
    {"Numpad6", vk::Numpad0 + 6, vk::Right},
    {"Numpad7", vk::Numpad0 + 7, vk::Home},
    {"Numpad8", vk::Numpad0 + 8, vk::Up},
    {"Numpad9", vk::Numpad0 + 9, vk::PageUp},
    {"NumpadDecimal", vk::Decimal, vk::Delete},
    {"NumpadMultiply", vk::Multiply, vk::Multiply},
    {"NumpadAdd", vk::Add, vk::Add},
    {"NumpadSubtract", vk::Subtract, vk::Subtract},
    {"NumpadDivide", vk::Divide, vk::Divide},
    {"NumpadEnter", vk::Return, vk::Return},
};

// "KeyA".."KeyZ", "Digit0".."Digit9", "F1".."F12".
std::optional<int16_t> numberedKey(std::string_view code) {
    // Counts from vk::A, so "KeyC" gives vk::A + 2; a lowercase "Keyc" matches nothing.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<int16_t>(vk::A + (code[3] - 'A'));
    // "Digit7" gives vk::Digit0 + 7.
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<int16_t>(vk::Digit0 + (code[5] - '0'));
    // An F and one or two digits: "F10" gives vk::F1 + 9. "F0" and "F13" fall through to nothing,
    // and so does "Fn" once a non-digit is met.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int number = 0;
        for (char digit : code.substr(1)) {
            if (digit < '0' || digit > '9') return std::nullopt;
            number = number * 10 + (digit - '0');
        }
        if (number >= 1 && number <= 12) return static_cast<int16_t>(vk::F1 + number - 1);
    }
    return std::nullopt;
}

std::optional<int16_t> codeFor(std::string_view code, bool numLock) {
    // Plain scans of short tables; no code is in both, so the order changes no result.
    for (const PadKey& key : padKeys) {
        if (key.code == code) return numLock ? key.withNumLock : key.withoutNumLock;
    }
    for (const NamedKey& key : namedKeys) {
        if (key.code == code) return key.key;
    }
    return numberedKey(code);
}

}  // namespace

std::optional<VirtualKey> virtualKeyFor(std::string_view code, int pageModifiers) {
    // Num Lock only chooses between a pad key's two meanings, and it is never passed on as a shift
    // bit.
    const std::optional<int16_t> key = codeFor(code, (pageModifiers & pagebit::NumLock) != 0);
    // For an unknown code, the modifiers are not looked at.
    if (!key) return std::nullopt;
    int16_t shift = 0;
    // Each page bit is moved to its shift bit, so Shift with Ctrl gives both bits, and any other
    // page bit is dropped.
    if (pageModifiers & pagebit::Shift) shift |= shiftbit::Shift;
    if (pageModifiers & pagebit::Ctrl) shift |= shiftbit::Ctrl;
    if (pageModifiers & pagebit::Alt) shift |= shiftbit::Alt;
    return VirtualKey{*key, shift};
}

}  // namespace tinselor::web
