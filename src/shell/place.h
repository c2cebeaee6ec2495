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

}  // namespace tinselor
