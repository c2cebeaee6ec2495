/*
 * Runs a spoken menu from the shared key record. An optional introduction plays first and any key
 * cuts it short. After that, each key is handled once: the menu's own keys are offered it first,
 * and otherwise it moves the cursor, speaks the help, or chooses on Enter. The cursor and the menu
 * sound stay in the engine between menus. The place is set to Menu on entry and to IfThenElse on
 * every return.
 */
#include "menus/menu_engine.h"

#include <algorithm>

#include "platform/keys.h"

namespace tinselor {

MenuMove menuMoveForKey(int16_t code) {
    struct Binding {
        int16_t code;
        MenuMove move;
    };
    // Numpad 4 and 8 go back, 2 and 6 go forward, 9 goes to the first item and 3 to the last. Any
    // key not listed maps to None.
    static constexpr Binding table[] = {
        {vk::Up, MenuMove::Previous},
        {vk::Left, MenuMove::Previous},
        {vk::Numpad0 + 4, MenuMove::Previous},
        {vk::Numpad0 + 8, MenuMove::Previous},
        {vk::Down, MenuMove::Next},
        {vk::Right, MenuMove::Next},
        {vk::Numpad0 + 2, MenuMove::Next},
        {vk::Numpad0 + 6, MenuMove::Next},
        {vk::Home, MenuMove::First},
        {vk::PageUp, MenuMove::First},
        {vk::Numpad0 + 9, MenuMove::First},
        {vk::End, MenuMove::Last},
        {vk::PageDown, MenuMove::Last},
        {vk::Numpad0 + 3, MenuMove::Last},
    };
    for (const Binding& b : table) {
        if (b.code == code) return b.move;
    }
    return MenuMove::None;
}

int32_t movedMenuIndex(int32_t index, MenuMove move, int32_t lastIndex) {
    switch (move) {
        case MenuMove::Previous: index -= 1; break;
        case MenuMove::Next: index += 1; break;
        case MenuMove::First: index = 0; break;
        case MenuMove::Last: index = lastIndex; break;
        case MenuMove::None: break;
    }
    // The ends do not wrap. For example, Previous at index 0 gives -1, which is clamped back to 0,
    // and Last sets lastIndex directly.
    return std::clamp(index, 0, lastIndex);
}

int32_t MenuEngine::runMenu(const MenuSpec& menu) {
    places_.setPlace(Place::Menu);
    keys_.forget();
    const auto lastIndex = static_cast<int32_t>(menu.items.size()) - 1;

    // firstItem counts from 1 and is clamped into range. In a three-item menu, a firstItem of 0
    // opens on item 1 and 99 opens on item 3.
    menuIndex = std::clamp(menu.firstItem - 1, 0, lastIndex);
    if (!menu.intro.empty()) {
        playback_.startPlaying(menuSound, menu.intro);
        while (menuSound->GetStatus() == Sound::StatusPlaying) {
            // No key yet, so the loop waits for the next event and then checks again whether the
            // introduction is still playing.
            if (keys_.keydown_k == 0) {
                pump_.wait();
                continue;
            }
            // Any key stops the introduction, so the loop ends at its next status check unless
            // ownKeys leaves first.
            menuSound->Stop();
            if (menu.escapeDuringIntro && keys_.keydown_k == vk::Escape && menu.ownKeys) {
                const MenuKeyOutcome own = menu.ownKeys(vk::Escape, menuIndex + 1);
                if (own.kind == MenuKeyOutcome::Leave) {
                    places_.setPlace(Place::IfThenElse);
                    return own.result;
                }
            }
        }
    }

    // A key pressed during the introduction has only silenced it, but F1 is answered: a newcomer
    // tries it first, and the introduction may be long.
    if (keys_.keydown_k != vk::F1 || menu.help.empty()) keys_.forget();
    // Clearing the flag makes the first pass of the loop handle keydown_k at once. A kept F1
    // speaks the help, and otherwise the item under the cursor is spoken.
    keys_.HasAlreadyPressedKey = false;

    for (;;) {
        // Each key is acted on once: the flag is set as soon as handling begins, and the loop
        // waits on the pump while it stays set.
        if (!keys_.HasAlreadyPressedKey) {
            keys_.HasAlreadyPressedKey = true;
            const int16_t code = keys_.keydown_k;
            const MenuKeyOutcome own = menu.ownKeys ? menu.ownKeys(code, menuIndex + 1) : MenuKeyOutcome{};
            if (own.kind == MenuKeyOutcome::Leave) {
                places_.setPlace(Place::IfThenElse);
                menuSound->Stop();
                return own.result;
            }
            if (own.kind == MenuKeyOutcome::NotOwn) {
                // Enter chooses only when ownKeys did not claim it. A Done result swallows the
                // key.
                if (code == vk::Return) break;
                if (code == vk::F1 && !menu.help.empty()) {
                    playback_.startPlaying(menuSound, menu.help);
                } else {
                    // A key that maps to None leaves the index unchanged, so the current item is
                    // simply spoken again.
                    menuIndex = movedMenuIndex(menuIndex, menuMoveForKey(code), lastIndex);
                    playback_.startPlaying(menuSound, menu.items[static_cast<size_t>(menuIndex)]);
                }
            }
        }
        // A key that came while an own key was carried out is taken before the next one can.
        if (keys_.HasAlreadyPressedKey) pump_.wait();
    }

    places_.setPlace(Place::IfThenElse);
    menuSound->Stop();
    return menuIndex + 1;
}

}  // namespace tinselor
