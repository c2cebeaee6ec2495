// The game in a page. main() runs on a worker of its own (PROXY_TO_PTHREAD) and waits there until
// the page has its audio, after the player's first key; the page's thread calls the exported
// functions below with what the player does.
#include <emscripten/emscripten.h>

#include <atomic>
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

// Set while the game runs; what the page sends before or after goes nowhere.
std::atomic<web::WebEventPump*> gamePump{nullptr};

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
    if (web::WebEventPump* pump = gamePump.load()) {
        if (down) {
            pump->keyDown(key->code, key->shift);
        } else {
            pump->keyUp(key->code, key->shift);
        }
    }
    return 1;
}

EMSCRIPTEN_KEEPALIVE void tinselor_web_text(const char* utf8) {
    if (web::WebEventPump* pump = gamePump.load()) pump->text(utf8);
}

EMSCRIPTEN_KEEPALIVE void tinselor_web_focus(int focused) {
    if (web::WebEventPump* pump = gamePump.load()) pump->focus(focused != 0);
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
        gamePump = &page.pump();
        const int status = runProgram(page.platform());
        gamePump = nullptr;
        return status;
    } catch (const std::exception& e) {
        gamePump = nullptr;
        std::fprintf(stderr, "tinselor: %s\n", e.what());
        return 1;
    }
}
