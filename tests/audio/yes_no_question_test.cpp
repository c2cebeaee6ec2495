/*
 * Runs a whole simulated game against scheduled key presses to check the start-up yes/no question
 * about a held score. Each case writes the score file, lets its script press keys when the
 * question sound info/pf1.wav (or its help) plays, refuses the later confirmation after a yes, and
 * closes the window at the main menu. It then counts how often the question and its help were
 * heard and whether the score is still held. A second test answers only after ten minutes, so the
 * question never gives up waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

// The question is asked at start-up about a held score; its answer decides whether the score is
// still held when the game ends.
struct Answer {
    const char* when;
    // Schedules key presses on the fresh game's pump before run() starts it.
    std::function<void(SimGame&)> script;
    // A yes is checked as the score no longer being held, and it also needs the refusal of
    // spost/ayc.wav scheduled in the loop.
    bool yes;
    // Counts plays of info/pf1.wav, so 2 where a wrong key makes the question be asked again.
    int timesAsked;
    int helpHeard = 0;
};

TEST(YesNoQuestion, TakesOnlyYOrNPressedOnceTheQuestionHasStarted) {
    const Answer answers[] = {
        {"N during the question", [](SimGame& g) { g.sim.pump.whenPlays("info/pf1.wav", vk::N, 0, 100); }, false, 1},
        {"Y with Shift during the question",
         [](SimGame& g) { g.sim.pump.whenPlays("info/pf1.wav", vk::Y, shiftbit::Shift, 100); }, true, 1},
        {"Y long after the question ended", [](SimGame& g) { g.sim.pump.whenPlays("info/pf1.wav", vk::Y, 0, 5000); },
         true, 1},
        {"Y before the question, then N",
         [](SimGame& g) {
             // Y at 1000 ms comes before the question plays and must not count, so the later N
             // decides and the case expects no.
             g.sim.pump.pressAt(1000, vk::Y);
             g.sim.pump.whenPlays("info/pf1.wav", vk::N, 0, 100);
         },
         false, 1},
        {"F1 tells the keys, and the next key asks again",
         [](SimGame& g) {
             // F1 plays help/question.wav; the Space pressed during it is just the next key, which
             // asks the question again, and N then answers.
             g.sim.pump.whenPlays("info/pf1.wav", vk::F1, 0, 100);
             g.sim.pump.whenPlays("help/question.wav", vk::Space, 0, 100);
             g.sim.pump.whenPlays("info/pf1.wav", vk::N, 0, 100);
         },
         false, 2, 1},
        {"another key asks again",
         [](SimGame& g) {
             // Return is neither Y nor N, so the question plays a second time and the Y then
             // answers.
             g.sim.pump.whenPlays("info/pf1.wav", vk::Return, 0, 100);
             g.sim.pump.whenPlays("info/pf1.wav", vk::Y, 0, 100);
         },
         true, 2},
    };
    for (const Answer& a : answers) {
        // A fresh SimGame for each case keeps scripts and the score book from leaking between
        // cases.
        SimGame game;
        game.writeFile("data/h.tsl", std::string("\x2A\x00\x00\x00", 4));
        a.script(game);
        // A yes leads to the post's own confirmation, which is refused here.
        if (a.yes) game.sim.pump.whenPlays("spost/ayc.wav", vk::N);
        game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
        EXPECT_EQ(game.run(), 0) << a.when;
        const auto heard = game.played();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "info/pf1.wav"), a.timesAsked) << a.when;
        EXPECT_EQ(game.form->scoreBook.holdsPendingScore(), !a.yes) << a.when;
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "help/question.wav"), a.helpHeard) << a.when;
    }
}

TEST(YesNoQuestion, WaitsForAnAnswerForAsLongAsItTakes) {
    SimGame game;
    game.writeFile("data/h.tsl", std::string("\x2A\x00\x00\x00", 4));
    // 10 * 60 * 1000 = 600000 ms after the question starts.
    game.sim.pump.whenPlays("info/pf1.wav", vk::Y, 0, 10 * 60 * 1000);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::N);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_FALSE(game.form->scoreBook.holdsPendingScore());
}

}  // namespace
}  // namespace tinselor::testing
