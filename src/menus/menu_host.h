#pragma once
#include <cstdint>

namespace tinselor {

// What the menus lead to beyond themselves, carried out by the form that owns them.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    // 1 easy, 2 hard.
    virtual void beginGame(int32_t difficulty) = 0;
    virtual void readLocalScores() = 0;
    virtual void openOnlineBoards() = 0;
    // The game music's level heard at once, as Home and End let it be heard in a game.
    virtual void tickAtMusicLevel() = 0;
    // Says so when a change of the settings could not be saved since this was last asked.
    virtual void tellUnsavedSettings() = 0;
    [[noreturn]] virtual void shutdown(int status) = 0;
};

}  // namespace tinselor
