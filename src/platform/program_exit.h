#pragma once

namespace tinselor {

// Thrown to end the program from wherever it stands, however deeply the waits are nested; the
// top of the game thread catches it and returns the status. Nothing runs after it but
// destructors, which is what "end the process at once" needs.
struct ProgramExit {
    int status = 0;
};

}  // namespace tinselor
