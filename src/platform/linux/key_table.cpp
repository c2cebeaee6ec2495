/*
 * Turns SDL keyboard events into the Windows virtual-key code and shift bits that the game's
 * tables use. virtualKeyFor tries three lookups in turn, and the first that knows the key wins.
 * The first is the keypad, by position and Num Lock state. The second is the key's symbol under
 * the current layout, and the last is the letter or digit position. The modifier bits come from
 * the event's modifier state, corrected for the key that is itself being pressed or released.
 */
#include "platform/linux/key_table.h"

#include "platform/keys.h"

namespace tinselor {
namespace {

// The pad is matched by position, since what its keys mean hangs on Num Lock, not on the layout.
struct PadKey {
    SDL_Scancode scancode;
    int16_t withNumLock;
    int16_t withoutNumLock;
};

// What the middle pad key gives with Num Lock off.
constexpr int16_t Clear = 12;

// The operator keys and Enter give the same code in both states, so the pad's Enter reports the
// same code as the main Return key.
constexpr PadKey padKeys[] = {
    {SDL_SCANCODE_KP_0, vk::Numpad0 + 0, vk::Insert},  {SDL_SCANCODE_KP_1, vk::Numpad0 + 1, vk::End},
    {SDL_SCANCODE_KP_2, vk::Numpad0 + 2, vk::Down},    {SDL_SCANCODE_KP_3, vk::Numpad0 + 3, vk::PageDown},
    {SDL_SCANCODE_KP_4, vk::Numpad0 + 4, vk::Left},    {SDL_SCANCODE_KP_5, vk::Numpad0 + 5, Clear},
    {SDL_SCANCODE_KP_6, vk::Numpad0 + 6, vk::Right},   {SDL_SCANCODE_KP_7, vk::Numpad0 + 7, vk::Home},
    {SDL_SCANCODE_KP_8, vk::Numpad0 + 8, vk::Up},      {SDL_SCANCODE_KP_9, vk::Numpad0 + 9, vk::PageUp},
    {SDL_SCANCODE_KP_PERIOD, vk::Decimal, vk::Delete}, {SDL_SCANCODE_KP_MULTIPLY, vk::Multiply, vk::Multiply},
    {SDL_SCANCODE_KP_PLUS, vk::Add, vk::Add},          {SDL_SCANCODE_KP_MINUS, vk::Subtract, vk::Subtract},
    {SDL_SCANCODE_KP_DIVIDE, vk::Divide, vk::Divide},  {SDL_SCANCODE_KP_ENTER, vk::Return, vk::Return},
};

// A linear search over the 16 pad entries. Any other key gives nothing, so the caller moves on to
// the symbol lookup. For example, SDL_SCANCODE_KP_4 gives vk::Left with Num Lock off and
// vk::Numpad0 + 4 with it on.
std::optional<int16_t> padCode(SDL_Scancode scancode, bool numLock) {
    for (const PadKey& key : padKeys) {
        if (key.scancode == scancode) return numLock ? key.withNumLock : key.withoutNumLock;
    }
    return std::nullopt;
}

std::optional<int16_t> codeForSymbol(SDL_Keycode sym) {
    // Letters, digits and F1 to F12 each form an unbroken run of SDL key codes, so one offset maps
    // a whole run: SDLK_c is two past SDLK_a and gives vk::A + 2.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<int16_t>(vk::A + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<int16_t>(vk::Digit0 + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<int16_t>(vk::F1 + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_BACKSPACE: return vk::Back;
        case SDLK_TAB: return vk::Tab;
        case SDLK_RETURN: return vk::Return;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return vk::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return vk::Control;
        case SDLK_LALT:
        case SDLK_RALT: return vk::Alt;
        case SDLK_PAUSE: return vk::Pause;
        case SDLK_CAPSLOCK: return vk::CapsLock;
        case SDLK_ESCAPE: return vk::Escape;
        case SDLK_SPACE: return vk::Space;
        case SDLK_PAGEUP: return vk::PageUp;
        case SDLK_PAGEDOWN: return vk::PageDown;
        case SDLK_END: return vk::End;
        case SDLK_HOME: return vk::Home;
        case SDLK_LEFT: return vk::Left;
        case SDLK_UP: return vk::Up;
        case SDLK_RIGHT: return vk::Right;
        case SDLK_DOWN: return vk::Down;
        case SDLK_INSERT: return vk::Insert;
        case SDLK_DELETE: return vk::Delete;
        case SDLK_NUMLOCKCLEAR: return vk::NumLock;
        case SDLK_SCROLLLOCK: return vk::ScrollLock;
        // The punctuation codes of a US keyboard, as Windows names them.
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: return std::nullopt;
    }
}

// Layouts whose letters are not Latin still give Windows' letter codes, by position.
std::optional<int16_t> codeForPosition(SDL_Scancode scancode) {
    // Only reached when the layout's symbol gave no code. For example, a key at SDL_SCANCODE_Q
    // whose symbol is not Latin gives vk::A + 16.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<int16_t>(vk::A + (scancode - SDL_SCANCODE_A));
    // The run starts at the 1 key, hence the extra 1: SDL_SCANCODE_3 gives vk::Digit0 + 1 + 2. The
    // 0 key is matched on its own below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<int16_t>(vk::Digit0 + 1 + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return vk::Digit0;
    return std::nullopt;
}

// The modifier flag of the key itself: its own press adds it, its own release removes it,
// while the same modifier on the other side still counts.
Uint16 ownModifier(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LSHIFT: return KMOD_LSHIFT;
        case SDLK_RSHIFT: return KMOD_RSHIFT;
        case SDLK_LCTRL: return KMOD_LCTRL;
        case SDLK_RCTRL: return KMOD_RCTRL;
        case SDLK_LALT: return KMOD_LALT;
        case SDLK_RALT: return KMOD_RALT;
        default: return 0;
    }
}

int16_t shiftState(Uint16 mod) {
    int16_t state = 0;
    // The left and right sides fold into one bit each, and other modifiers such as Caps Lock or
    // the GUI keys are dropped.
    if (mod & KMOD_SHIFT) state |= shiftbit::Shift;
    if (mod & KMOD_CTRL) state |= shiftbit::Ctrl;
    if (mod & KMOD_ALT) state |= shiftbit::Alt;
    return state;
}

}  // namespace

std::optional<VirtualKey> virtualKeyFor(const SDL_KeyboardEvent& event) {
    const SDL_Keysym& key = event.keysym;
    // The pad is checked first so that Num Lock, not the symbol, decides what a pad key means.
    std::optional<int16_t> code = padCode(key.scancode, (key.mod & KMOD_NUM) != 0);
    if (!code) code = codeForSymbol(key.sym);
    if (!code) code = codeForPosition(key.scancode);
    if (!code) return std::nullopt;

    Uint16 mod = key.mod;
    const Uint16 own = ownModifier(key.sym);
    // For example, releasing left Shift while right Shift is held clears only KMOD_LSHIFT.
    // KMOD_RSHIFT still matches KMOD_SHIFT, so the Shift bit stays on.
    if (event.type == SDL_KEYDOWN) {
        mod |= own;
    } else {
        mod &= ~own;
    }
    return VirtualKey{*code, shiftState(mod)};
}

}  // namespace tinselor
