#include "shell/program.h"

#include "platform/program_exit.h"
#include "shell/main_form.h"

namespace tinselor {

int runProgram(Platform& platform) {
    try {
        MainForm form(platform);
        form.Form_Load();
        // Start-up returns once a game has begun; from then on keys and timer ticks drive it.
        for (;;) platform.pump.wait();
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

}  // namespace tinselor
