#pragma once
#include <string>

namespace tinselor {

// Where the game puts what went wrong for whoever looks after it. The player never hears this:
// everything the player must know is also said aloud by the caller.
class Diagnostics {
public:
    virtual ~Diagnostics() = default;
    // One sentence, without the program's name.
    virtual void warn(const std::string& text) = 0;
};

}  // namespace tinselor
