#include "shell/program.h"

#include "platform/program_exit.h"
#include "shell/main_form.h"

namespace tinselor {

int runForm(MainForm& form, Platform& platform) {
    try {
        form.Form_Load();
        // Start-up returns once a game has begun; from then on keys and timer ticks drive it.
        for (;;) platform.pump.wait();
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

int runProgram(Platform& platform) {
    MainForm form(platform);
    return runForm(form, platform);
}

}  // namespace tinselor
