/*
 * Checks web::virtualKeyFor, which maps a browser KeyboardEvent code and the page's modifier bits
 * to the game's virtual key and shift bits, or to nothing for a key the game has no code for.
 * Numbered keys run on from their first: F12 is F1 + 11, KeyZ is A + 25, Digit9 is Digit0 + 9.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/web/web_key_table.h"

namespace tinselor {
namespace {

using web::pagebit::Alt;
using web::pagebit::Ctrl;
using web::pagebit::NumLock;
using web::pagebit::Shift;

struct KeyCase {
    const char* code;
    int modifiers;
    int16_t key;
    int16_t shift;
};

TEST(WebKeyTable, TheBrowsersKeyCodesBecomeTheGamesVirtualKeys) {
    // Page modifiers come back as the game's shift bits, as for Shift+Tab. Numpad keys follow Num
    // Lock: without it Numpad8 is Up and Numpad0 is Insert, with it they give the numpad digits.
    // NumpadEnter gives Return.
    const KeyCase cases[] = {
        {"ArrowUp", 0, vk::Up, 0},
        {"ArrowDown", 0, vk::Down, 0},
        {"ArrowLeft", 0, vk::Left, 0},
        {"ArrowRight", 0, vk::Right, 0},
        {"Enter", 0, vk::Return, 0},
        {"Escape", 0, vk::Escape, 0},
        {"Space", 0, vk::Space, 0},
        {"Tab", Shift, vk::Tab, shiftbit::Shift},
        {"Backspace", 0, vk::Back, 0},
        {"Home", 0, vk::Home, 0},
        {"End", 0, vk::End, 0},
        {"PageUp", 0, vk::PageUp, 0},
        {"F1", 0, vk::F1, 0},
        {"F3", 0, vk::F3, 0},
        {"F12", 0, vk::F1 + 11, 0},
        {"KeyA", 0, vk::A, 0},
        {"KeyZ", Shift | Ctrl | Alt, vk::A + 25, shiftbit::Shift | shiftbit::Ctrl | shiftbit::Alt},
        {"Digit0", 0, vk::Digit0, 0},
        {"Digit9", 0, vk::Digit0 + 9, 0},
        {"ShiftLeft", Shift, vk::Shift, shiftbit::Shift},
        {"ControlRight", Ctrl, vk::Control, shiftbit::Ctrl},
        {"Comma", 0, 188, 0},
        {"Quote", 0, 222, 0},
        // The pad by Num Lock, not by layout.
        {"Numpad8", 0, vk::Up, 0},
        {"Numpad8", NumLock, vk::Numpad0 + 8, 0},
        {"Numpad0", 0, vk::Insert, 0},
        {"NumpadDecimal", NumLock, vk::Decimal, 0},
        {"NumpadEnter", 0, vk::Return, 0},
        {"NumpadAdd", NumLock, vk::Add, 0},
    };
    for (const KeyCase& c : cases) {
        // Names the code and modifiers in any failure inside the loop.
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.modifiers));
        const std::optional<web::VirtualKey> key = web::virtualKeyFor(c.code, c.modifiers);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->code, c.key);
        EXPECT_EQ(key->shift, c.shift);
    }
}

TEST(WebKeyTable, KeysTheGameHasNoCodeForAreLeftToTheBrowser) {
    // Malformed and out-of-range names are refused along with keys the game lacks: F13, F0 and
    // F1x, Key and KeyAA, Digit and the empty string.
    for (const char* code :
         {"F13", "F0", "F1x", "MetaLeft", "ContextMenu", "Key", "KeyAA", "Digit", "AudioVolumeUp", ""}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(web::virtualKeyFor(code, 0));
    }
}

}  // namespace
}  // namespace tinselor
