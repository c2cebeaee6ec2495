#pragma once

namespace tinselor {

// The current screen: decides what a key press does and which timer handlers act.
enum class Place {
    None,        // before start-up has got far enough to take keys
    Intro,       // a prompt, question or music plays and some code waits for a key
    Menu,        // a spoken menu waits
    IfThenElse,  // a menu choice or a post is being carried out
    TestSpeak,   // the speaker test
    ScoreMenu,   // a score list is being read
    Game,        // play
    Paused,      // only P acts
    Stopped,     // something is spoken during a game; no key acts and the game timers idle
    WebCall,     // the game waits for its web service; only Esc acts, giving up the wait
};

const char* placeName(Place place);

// Whoever keeps the current screen (the form): the parts it owns change the screen through this,
// so every change is traced the same way.
class PlaceKeeper {
public:
    virtual ~PlaceKeeper() = default;
    virtual Place place() const = 0;
    virtual void setPlace(Place place) = 0;
};

}  // namespace tinselor
