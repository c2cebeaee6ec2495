#pragma once
#include <cstdint>

#include "audio/place.h"

namespace tinselor {

// What a game needs of the form that owns it.
class GameHost : public PlaceKeeper {
public:
    // The game music's level, as the player set it, put in force on the music playing.
    virtual void applyBackgroundVolume() = 0;
    // The game is over: its score goes into the table (`scoreClosed`: it may never be posted),
    // and the menus come back.
    virtual void gameOver(int32_t score, bool scoreClosed) = 0;
};

}  // namespace tinselor
