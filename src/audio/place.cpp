/*
 * Gives each screen the lowercase name it is traced by; None gets an empty name.
 */
#include "audio/place.h"

namespace tinselor {

const char* placeName(Place place) {
    switch (place) {
        case Place::None: return "";
        case Place::Intro: return "intro";
        case Place::Menu: return "menu";
        case Place::IfThenElse: return "ifthenelse";
        case Place::TestSpeak: return "testspeak";
        case Place::ScoreMenu: return "scoremenu";
        case Place::Game: return "game";
        case Place::Paused: return "paused";
        case Place::Stopped: return "stopped";
        case Place::WebCall: return "webcall";
    }
    // Reached only by a value outside the listed screens.
    return "";
}

}  // namespace tinselor
