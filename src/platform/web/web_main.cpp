// The game in a page. main() runs on a worker of its own (PROXY_TO_PTHREAD) and waits there until
// the page has its audio, after the player's first key; the page's thread calls the exported
// functions below with what the player does.
#include <emscripten/emscripten.h>

#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>

#include "platform/web/web_key_table.h"
#include "platform/web/web_platform.h"
#include "shell/program.h"

namespace {

using namespace tinselor;

struct Start {
    std::mutex lock;
    std::condition_variable given;
    bool started = false;
};

Start& start() {
    static Start instance;
    return instance;
}

// Set while the game runs; what the page sends before or after goes nowhere. The lock keeps the
// pump from going while the page's thread hands it something.
std::mutex pumpLock;
web::WebEventPump* gamePump = nullptr;

// Hands the page the game's pump for as long as it lives.
class PumpShared {
public:
    explicit PumpShared(web::WebEventPump& pump) { set(&pump); }
    ~PumpShared() { set(nullptr); }
    PumpShared(const PumpShared&) = delete;
    PumpShared& operator=(const PumpShared&) = delete;

private:
    static void set(web::WebEventPump* pump) {
        std::lock_guard hold(pumpLock);
        gamePump = pump;
    }
};

void waitForStart() {
    std::unique_lock hold(start().lock);
    start().given.wait(hold, [] { return start().started; });
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tinselor_web_start() {
    {
        std::lock_guard hold(start().lock);
        start().started = true;
    }
    start().given.notify_all();
}

// 1 when the game has a use for the key (the page then keeps it from the browser).
EMSCRIPTEN_KEEPALIVE int tinselor_web_key(const char* code, int down, int modifiers) {
    const std::optional<web::VirtualKey> key = web::virtualKeyFor(code, modifiers);
    if (!key) return 0;
    std::lock_guard hold(pumpLock);
    if (gamePump) {
        if (down) {
            gamePump->keyDown(key->code, key->shift);
        } else {
            gamePump->keyUp(key->code, key->shift);
        }
    }
    return 1;
}

EMSCRIPTEN_KEEPALIVE void tinselor_web_text(const char* utf8) {
    std::lock_guard hold(pumpLock);
    if (gamePump) gamePump->text(utf8);
}

EMSCRIPTEN_KEEPALIVE void tinselor_web_focus(int focused) {
    std::lock_guard hold(pumpLock);
    if (gamePump) gamePump->focus(focused != 0);
}

}  // extern "C"

// The page may ask for the maintainers' trace ("--trace /dev/stdout": each line reaches the page's
// Module.print), as the desktop game's --trace FILE.
int main(int argc, char** argv) {
    waitForStart();
    try {
        web::WebPlatform page;
        if (argc == 3 && std::string(argv[1]) == "--trace" && !page.platform().trace.open(argv[2])) {
            std::fprintf(stderr, "tinselor: cannot open the trace file %s for writing\n", argv[2]);
            return 2;
        }
        const PumpShared shared(page.pump());
        const int status = runProgram(page.platform());
        // On the desktop the window closes; a page stays, so the player is told why all is quiet.
        page.platform().speech.speak("The game has ended. Reload the page to play again.", true);
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tinselor: %s\n", e.what());
        return 1;
    }
}
