/*
 * Checks virtualKeyFor, which turns an SDL key event into a game key code with shift bits, or
 * nothing for keys the game does not use. Each table row builds one event and gives the expected
 * code and bits; the single test walks every row and names the failing one by its description.
 */
#include "platform/linux/key_table.h"

#include <gtest/gtest.h>

#include <optional>

namespace tinselor {
namespace {

// One row: event type, keycode, scancode and modifier state in, expected code, or none, and shift
// bits out.
struct KeyCase {
    const char* what;
    Uint32 type;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
    std::optional<int16_t> code;  // nothing: the key is dropped
    // Shift is 1, Ctrl 2 and Alt 4, added together: Ctrl, Shift and Alt give 7, Alt pressed with
    // Ctrl gives 6. Num Lock and Caps Lock add none. A modifier key pressed with no modifier state
    // still carries its own bit; released while its bit is still in the state, it drops it, unless
    // the other side's key is held, as left Ctrl released with right Ctrl down keeps 2.
    int16_t shift;
};

// Short names keep the rows on one line each.
constexpr Uint32 Down = SDL_KEYDOWN, Up = SDL_KEYUP;

// A Latin-letter keycode wins over position, so AZERTY's A key on scancode Q gives 65; a keycode
// outside them, as from a Cyrillic layout, falls back to the scancode. Shift changes bits, never
// the code. With Num Lock off, pad digits take the codes of the keys they double as, pad 8 giving
// 38 like Up and pad 5 giving 12, while pad Enter and * keep one code either way.
const KeyCase keyCases[] = {
    {"letter A", Down, SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 65, 0},
    {"letter Z", Down, SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, 90, 0},
    {"letter by layout, AZERTY's A key", Down, SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 65, 0},
    {"Cyrillic layout falls back to position", Down, 0x0444, SDL_SCANCODE_A, KMOD_NONE, 65, 0},
    {"digit 0", Down, SDLK_0, SDL_SCANCODE_0, KMOD_NONE, 48, 0},
    {"digit 9", Down, SDLK_9, SDL_SCANCODE_9, KMOD_NONE, 57, 0},
    {"shifted digit keeps its code", Down, SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, 49, 1},
    {"F1", Down, SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 112, 0},
    {"F12", Down, SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, 123, 0},
    {"Enter", Down, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 13, 0},
    {"Esc", Down, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 27, 0},
    {"Space", Down, SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, 32, 0},
    {"Backspace", Down, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, 8, 0},
    {"Tab", Down, SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, 9, 0},
    {"Left", Down, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, 37, 0},
    {"Up", Down, SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 38, 0},
    {"Right", Down, SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, 39, 0},
    {"Down", Down, SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, 40, 0},
    {"Home", Down, SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, 36, 0},
    {"End", Down, SDLK_END, SDL_SCANCODE_END, KMOD_NONE, 35, 0},
    {"PageUp", Down, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, 33, 0},
    {"PageDown", Down, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 34, 0},
    {"Insert", Down, SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, 45, 0},
    {"Delete", Down, SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, 46, 0},
    {"semicolon", Down, SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_NONE, 186, 0},
    {"backquote", Down, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, KMOD_NONE, 192, 0},
    {"left bracket", Down, SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, 219, 0},
    {"quote", Down, SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 222, 0},

    {"pad 0, Num Lock on", Down, SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, 96, 0},
    {"pad 9, Num Lock on", Down, SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM, 105, 0},
    {"pad *, Num Lock on", Down, SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, KMOD_NUM, 106, 0},
    {"pad +, Num Lock on", Down, SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NUM, 107, 0},
    {"pad -, Num Lock on", Down, SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NUM, 109, 0},
    {"pad ., Num Lock on", Down, SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 110, 0},
    {"pad /, Num Lock on", Down, SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, KMOD_NUM, 111, 0},
    {"pad Enter, Num Lock on", Down, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, 13, 0},
    {"pad Enter, Num Lock off", Down, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13, 0},
    {"pad * Num Lock off", Down, SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, KMOD_NONE, 106, 0},
    {"pad 7 Num Lock off is Home", Down, SDLK_HOME, SDL_SCANCODE_KP_7, KMOD_NONE, 36, 0},
    {"pad 8 Num Lock off is Up", Down, SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, 38, 0},
    {"pad 9 Num Lock off is PageUp", Down, SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, 33, 0},
    {"pad 4 Num Lock off is Left", Down, SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE, 37, 0},
    {"pad 5 Num Lock off is Clear", Down, SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, 12, 0},
    {"pad 6 Num Lock off is Right", Down, SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NONE, 39, 0},
    {"pad 1 Num Lock off is End", Down, SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NONE, 35, 0},
    {"pad 2 Num Lock off is Down", Down, SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NONE, 40, 0},
    {"pad 3 Num Lock off is PageDown", Down, SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, 34, 0},
    {"pad 0 Num Lock off is Insert", Down, SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, 45, 0},
    {"pad . Num Lock off is Delete", Down, SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, 46, 0},
    {"pad key with Shift held", Down, SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NUM | KMOD_RSHIFT, 98, 1},

    {"Ctrl+Shift+Alt with a letter", Down, SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL | KMOD_RSHIFT | KMOD_LALT, 83, 7},
    {"Num Lock and Caps Lock are no shift bits", Down, SDLK_y, SDL_SCANCODE_Y, KMOD_NUM | KMOD_CAPS, 89, 0},
    {"key up keeps the held modifiers", Up, SDLK_p, SDL_SCANCODE_P, KMOD_RCTRL, 80, 2},
    {"left Ctrl alone carries its own bit", Down, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE, 17, 2},
    {"right Ctrl alone carries its own bit", Down, SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_NONE, 17, 2},
    {"left Shift alone carries its own bit", Down, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_NONE, 16, 1},
    {"right Shift alone carries its own bit", Down, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_NONE, 16, 1},
    {"left Alt alone carries its own bit", Down, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE, 18, 4},
    {"right Alt alone carries its own bit", Down, SDLK_RALT, SDL_SCANCODE_RALT, KMOD_NONE, 18, 4},
    {"Alt pressed with Ctrl held", Down, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LCTRL, 18, 6},
    {"Ctrl released drops its own bit", Up, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, 17, 0},
    {"Shift released drops its own bit", Up, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, 16, 0},
    {"Alt released drops its own bit", Up, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT | KMOD_LSHIFT, 18, 1},
    {"Ctrl released while the other Ctrl is held", Up, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_RCTRL, 17, 2},

    {"an unknown key is dropped", Down, SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, KMOD_NONE, std::nullopt, 0},
    {"a media key is dropped", Up, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, std::nullopt, 0},
};

TEST(KeyTable, TranslatesEveryKeyTheGameKnowsAndDropsTheRest) {
    for (const KeyCase& c : keyCases) {
        SDL_KeyboardEvent event{};
        event.type = c.type;
        // State is set to agree with type, as in events SDL delivers.
        event.state = c.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.keysym.sym = c.sym;
        event.keysym.scancode = c.scancode;
        event.keysym.mod = c.mod;

        const std::optional<VirtualKey> key = virtualKeyFor(event);
        if (!c.code) {
            // The message reads key->code but is only built when the expectation fails, which is
            // when key holds a value.
            EXPECT_FALSE(key.has_value()) << c.what << " gave code " << key->code;
            continue;
        }
        ASSERT_TRUE(key.has_value()) << c.what;
        EXPECT_EQ(key->code, *c.code) << c.what;
        // Shift bits are checked only for keys that are kept.
        EXPECT_EQ(key->shift, c.shift) << c.what;
    }
}

}  // namespace
}  // namespace tinselor
