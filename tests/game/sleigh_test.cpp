/*
 * Tests the sleigh on both difficulties. A launched sleigh plays panned by its square and climbs
 * in frequency one step per fall tick. If it is not stunned, it escapes on the 33rd step: the
 * escape is said and the losing ending follows. Space on the sleigh's square crashes it for points
 * and spills gifts while the field waits. Space anywhere else costs points, and with no sleigh out
 * it does nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_table.h"
#include "platform/keys.h"
#include "platform/program_exit.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Sleigh, ClimbsAThousandHertzATickFromItsLaunchAndEscapesOnTheThirtyThirdSaidBeforeTheLosingMusic) {
    for (int32_t diflev : {1, 2}) {
        GameTable table(diflev);
        table.launchSleighNow();
        const int64_t launchedAt = table.now();
        const int32_t s = table.sleighSquare();
        // The pan is 200 per square measured from square 15, so square 1 gives -2800 and square 30
        // gives 3000.
        EXPECT_THAT(table.values(Op::SetPan, "gifts/santaslay.wav"), ElementsAre(200 * (s - 15)));
        EXPECT_THAT(table.values(Op::Play, "gifts/santaslay.wav"), ElementsAre(1));
        EXPECT_EQ(table.form.field.giftsFalling, 0) << "the sleigh is no gift";
        EXPECT_FALSE(table.playing("slayalarm.wav")) << "the launch leaves the alarms alone";

        table.game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        // Nothing is pressed, so the sleigh escapes and the game ends. Closing the window at the
        // main intro then ends the program with ProgramExit, which is the only way this runUntil
        // stops.
        EXPECT_THROW(table.runUntil([] { return false; }), ProgramExit);
        const auto climb = table.events(Op::SetFrequency, "gifts/santaslay.wav");
        // There are 34 frequency settings: one at the launch, starting at 66100, then one per
        // tick, each 1000 higher. Setting i comes at launch + i ticks, and a tick is level one's
        // fall interval, 500 ms on easy and 200 ms on hard.
        ASSERT_EQ(climb.size(), 34u);
        const int64_t tick = diflev == 1 ? 500 : 200;
        for (size_t i = 0; i < climb.size(); ++i) {
            EXPECT_EQ(climb[i].value, 66100 + 1000 * static_cast<int64_t>(i));
            EXPECT_EQ(climb[i].atMs, launchedAt + tick * static_cast<int64_t>(i));
        }
        // On easy the escape comes 33 * 500 = 16500 ms after the launch; the sleigh sound never
        // plays after that.
        const int64_t escapedAt = launchedAt + 33 * tick;
        ASSERT_EQ(table.events(Op::Play, "info/sle.wav").size(), 1u);
        EXPECT_EQ(table.events(Op::Play, "info/sle.wav")[0].atMs, escapedAt);
        EXPECT_THAT(table.events(Op::Play, "gifts/santaslay.wav", escapedAt + 1), IsEmpty());
        const std::string endings = table.game.sounds() + "/endings/";
        EXPECT_EQ(table.events(Op::Play, endings + "lose.mp3").at(0).atMs, escapedAt + FixtureProgram::PromptMs);
        EXPECT_THAT(table.events(Op::Play, endings + "win.mp3"), IsEmpty());
    }
}

TEST(Sleigh, AStunUnderItCrashesItScoresAndSpillsGiftsUpToTheLimitWhileTheFieldWaits) {
    struct Case {
        int32_t diflev;
        int32_t numOfGifts;
        bool oneFalling;
        int32_t spilled;
    };
    // Spilled gifts fill up to the gift limit. On hard with a limit of 1 and one gift already
    // falling, none spill; with a limit of 3 and none falling, 3 spill. On easy with a limit of 1,
    // 1 spills.
    for (const Case& c : {Case{2, 1, true, 0}, Case{2, 3, false, 3}, Case{1, 1, false, 1}}) {
        GameTable table(c.diflev);
        table.form.field.numOfGifts = c.numOfGifts;
        if (c.oneFalling) table.firstGiftSquare();
        table.launchSleighNow();
        const int32_t s = table.sleighSquare();
        table.form.field.loc = s;
        table.form.game.updateAlarms();
        EXPECT_TRUE(table.playing("slayalarm.wav"));
        const int64_t stunAt = table.now();
        table.press(vk::Space);

        EXPECT_THAT(table.values(Op::Play, "stun.wav"), ElementsAre(0));
        // The score is the difficulty's sleigh points: 10 on easy, 20 on hard.
        EXPECT_EQ(table.form.field.score, c.diflev == 1 ? 10 : 20);
        EXPECT_FALSE(table.form.field.sleighOut);
        EXPECT_EQ(table.form.field.giftsFalling, c.spilled + (c.oneFalling ? 1 : 0));
        EXPECT_FALSE(table.playing("slayalarm.wav"));
        EXPECT_EQ(table.form.place(), Place::Game);
        // If a spilled gift lands on the player's own square, the timing of the crash sound is not
        // checked.
        const bool spilledOnThePlayer = table.form.field.slotActive[s];
        if (!spilledOnThePlayer) {
            EXPECT_EQ(table.events(Op::Play, "gifts/slaycrash.wav").at(0).atMs, stunAt);
            // The crash blocks play for 1200 ms, and the loop below finds no gift or sleigh
            // frequency step inside that span.
            EXPECT_EQ(table.now(), stunAt + 1200) << "play waits for the crash to end";
        }
        for (const auto& e : table.game.sim.audio.events()) {
            if (e.op == Op::SetFrequency && e.atMs > stunAt && e.atMs < table.now())
                ADD_FAILURE() << e.name << " moved during the crash";
        }
        // Once the crash ends, every active square's gift timer must be running again and its
        // sound must report status 5.
        for (int32_t square : table.activeSquares()) {
            EXPECT_TRUE(table.form.game.tmrGift[square]->enabled());
            EXPECT_EQ(table.form.sounds.slotSound[square]->GetStatus(), 5);
        }
    }
}

// Space with no sleigh out is silent and costs nothing. With a sleigh out, a miss costs the sleigh
// points, and the score goes below zero because there is no floor; the sleigh stays out.
TEST(Sleigh, AStunAtNothingCostsPointsWithoutAFloorAndWithoutASleighSpaceIsSilent) {
    for (int32_t diflev : {1, 2}) {
        GameTable table(diflev);
        table.press(vk::Space);
        EXPECT_THAT(table.values(Op::Play, "stun.wav"), IsEmpty());
        EXPECT_EQ(table.form.field.score, 0);

        table.launchSleighNow();
        table.form.field.loc = table.sleighSquare() == 1 ? 2 : 1;
        table.press(vk::Space);
        EXPECT_THAT(table.values(Op::Play, "stun.wav"), ElementsAre(0));
        EXPECT_EQ(table.form.field.score, diflev == 1 ? -10 : -20);
        EXPECT_TRUE(table.form.field.sleighOut);
    }
}

}  // namespace
}  // namespace tinselor::testing
