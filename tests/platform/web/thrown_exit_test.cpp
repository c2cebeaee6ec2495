#include <gtest/gtest.h>

#include <thread>

#include "platform/program_exit.h"

namespace tinselor {
namespace {

struct Unwound {
    bool& flag;
    ~Unwound() { flag = true; }
};

[[gnu::noinline]] void endTheGame(int status, bool& unwound) {
    Unwound guard{unwound};
    throw ProgramExit{status};
}

// The game ends by throwing ProgramExit from wherever it stands, on its own thread; a build whose
// exceptions are not caught on a thread would end the page's game with an uncaught error instead.
TEST(ThrownExit, IsCaughtOnTheGamesThreadAfterUnwindingWhatItPassed) {
    int caught = -1;
    bool unwound = false;
    std::thread game([&] {
        try {
            endTheGame(3, unwound);
        } catch (const ProgramExit& exit) {
            caught = exit.status;
        }
    });
    game.join();
    EXPECT_EQ(caught, 3);
    EXPECT_TRUE(unwound);
}

}  // namespace
}  // namespace tinselor
