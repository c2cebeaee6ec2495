/*
 * Plays games begun by GameTable on the simulated clock and reads the simulated audio log to check
 * the sound side of falling gifts. Tests cover panning, the pitch steps and their timing, the
 * break sound, how many gifts may fall, what the gift timers do in each place, the alarms and the
 * R toggle, and clearing the field. Times are compared with the drop moment taken from the table's
 * clock, so each step's time is a worked multiple of the fall interval.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_table.h"
#include "platform/keys.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Ge;

TEST(Gifts, AGiftIsPannedByDistanceFallsAThousandHertzATickAndBreaksOnTheTwentySecondTick) {
    GameTable table(1);
    const int32_t s = table.firstGiftSquare();
    const int64_t droppedAt = table.now();
    const std::string gift = table.soundOf(s);
    // Pan is 200 per square away from square 15: square 1 gives -2800, square 30 gives 3000.
    EXPECT_THAT(table.values(Op::SetPan, gift), ElementsAre(200 * (s - 15)));
    EXPECT_THAT(table.values(Op::Play, gift), ElementsAre(1)) << "a falling gift loops";
    // The gift alarm sounds only when the gift fell on square 15, where the player starts.
    EXPECT_TRUE(table.playing("giftalarm.wav") == (s == 15));

    table.runUntil([&] { return table.form.field.bgifts == 1; });
    const auto steps = table.events(Op::SetFrequency, gift);
    ASSERT_EQ(steps.size(), 22u);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].value, 43100 - 1000 * static_cast<int64_t>(i));
        // At difficulty 1 step i comes 500 * (i + 1) ms after the drop: 43100 at 500 ms down to
        // 22100 at 11000 ms.
        EXPECT_EQ(steps[i].atMs, droppedAt + 500 * static_cast<int64_t>(i + 1));
    }
    const std::string broken = table.soundOf(s);
    EXPECT_THAT(broken, ::testing::MatchesRegex("gifts/giftbreak[1-4]\\.wav"));
    // The break plays on the 22nd tick, 22 * 500 = 11000 ms after the drop.
    EXPECT_EQ(table.events(Op::Play, broken).at(0).atMs, droppedAt + 11000);
    EXPECT_THAT(table.values(Op::SetPan, broken), ElementsAre(200 * (s - 15)));
    EXPECT_FALSE(table.form.field.slotActive[s]);
    EXPECT_EQ(table.form.field.giftsFalling, 0);
    EXPECT_FALSE(table.form.game.tmrGift[s]->enabled());
    EXPECT_EQ(table.form.field.score, 0) << "a broken gift costs nothing until the report";
}

TEST(Gifts, OneGiftAtATimeOnLevelOneAndNeverTwoOnOneSquare) {
    GameTable table(2);
    table.form.field.numOfGifts = 1;
    table.firstGiftSquare();
    table.runUntil([&] { return table.form.field.bgifts == 1; });
    const int64_t brokeAt = table.now();
    EXPECT_EQ(table.form.field.giftsFalling, 0);
    table.runUntil([&] { return table.form.field.giftsFalling == 1; });
    // The next gift must appear on a drop tick under 500 ms after the break.
    EXPECT_EQ(table.now() - brokeAt < 500, true) << "the next drop tick after the break";

    table.form.field.numOfGifts = 10;
    table.runFor(3000);
    // activeSquares also holds the sleigh, which is not a falling gift.
    EXPECT_EQ(table.form.field.giftsFalling,
              static_cast<int32_t>(table.activeSquares().size() - (table.form.field.sleighOut ? 1 : 0)));
    EXPECT_LE(table.form.field.giftsFalling, 10);
    EXPECT_GE(table.form.field.giftsFalling, 5);
}

// Only a recording at 22100 Hz plus whole thousands reads exactly 22100; any other one lands at
// the first step at or below it, and no rate goes below what the output accepts.
TEST(Gifts, RecordingsAtOtherRatesStillLandAndNeverGoBelowOneHundredHertz) {
    struct Case {
        int rate;
        size_t steps;
        int64_t lastRate;
    };
    for (const Case& c : {Case{44100, 22, 22100}, Case{30050, 8, 22050}, Case{8000, 1, 7000}, Case{1050, 1, 100}}) {
        SimGame game;
        // All four gift sounds are written at the case's rate, so whichever one drops falls from
        // it.
        for (int k = 1; k <= 4; ++k) game.writeWav("gifts/gift" + std::to_string(k) + ".wav", 1000, c.rate);
        MainForm& form = game.formWithoutStartUp();
        form.game.createGiftTimers();
        form.game.startGame();
        while (form.field.bgifts == 0) game.sim.pump.wait();
        std::vector<int64_t> rates;
        for (const auto& e : game.sim.audio.events()) {
            // rfind(..., 0) == 0 keeps only sounds whose names start with gifts/gift, leaving out
            // the break sounds.
            if (e.op == Op::SetFrequency && e.name.rfind("gifts/gift", 0) == 0) rates.push_back(e.value);
        }
        ASSERT_EQ(rates.size(), c.steps) << c.rate;
        EXPECT_EQ(rates.back(), c.lastRate) << c.rate;
        EXPECT_THAT(rates, Each(Ge(100))) << c.rate;
    }
}

TEST(GameTimers, IdleWhileSomethingIsSpokenOrAskedAndFallStepsGoOnInAPause) {
    // The timers act only while Paused; Stopped and Intro leave the drop, the launch and the fall
    // tick with no effect.
    for (Place place : {Place::Stopped, Place::Intro, Place::Paused}) {
        GameTable table(2);
        const int32_t s = table.firstGiftSquare();
        const int32_t rate = table.form.sounds.slotSound[s]->GetFrequency();
        table.form.setPlace(place);
        table.form.field.numOfGifts = 5;
        table.form.game.dropGift();
        // 50 tries because one launchSleigh call need not launch the sleigh, as launchSleighNow's
        // loop also allows.
        for (int attempt = 0; attempt < 50; ++attempt) table.form.game.launchSleigh();
        table.form.game.giftTimerTick(s);
        const bool acts = place == Place::Paused;
        EXPECT_EQ(table.form.field.giftsFalling, acts ? 2 : 1) << placeName(place);
        EXPECT_EQ(table.form.field.sleighOut, acts) << placeName(place);
        EXPECT_EQ(table.form.sounds.slotSound[s]->GetFrequency(), acts ? rate - 1000 : rate) << placeName(place);
    }
}

TEST(Alarms, TellWhatIsAboveThePlayerAndTheToggleSilencesThemUntilTheNextChange) {
    GameTable table(1);
    const int32_t s = table.firstGiftSquare();
    table.form.field.loc = s;
    table.form.game.updateAlarms();
    EXPECT_TRUE(table.playing("giftalarm.wav"));

    table.press(vk::R);
    EXPECT_FALSE(table.playing("giftalarm.wav"));
    EXPECT_FALSE(table.form.field.alarmsOn);
    table.press(vk::R);
    EXPECT_TRUE(table.playing("giftalarm.wav"));

    table.press(vk::R);
    // Stepping away and back re-reads the slots, so the alarm returns though R had turned the
    // alarms off.
    table.press(s > 1 ? vk::Left : vk::Right);
    table.press(s > 1 ? vk::Right : vk::Left);
    EXPECT_TRUE(table.playing("giftalarm.wav")) << "a step sets the alarms from the slots again";

    table.launchSleighNow();
    table.form.field.loc = table.sleighSquare();
    table.form.game.updateAlarms();
    EXPECT_TRUE(table.playing("slayalarm.wav"));
    EXPECT_FALSE(table.playing("giftalarm.wav"));
}

TEST(Alarms, AGiftBreakingOnThePlayersSquareSilencesThemAndOneElsewhereDoesNot) {
    for (bool above : {true, false}) {
        GameTable table(2);
        const int32_t s = table.firstGiftSquare();
        // The square beside the gift: the one to its left, or square 2 when the gift is on square
        // 1.
        table.form.field.loc = above ? s : (s == 1 ? 2 : s - 1);
        // Started by hand, so the test sees whether the break itself stops it.
        table.form.sounds.giftAlarm->Play(Sound::PlayLooping);
        table.runUntil([&] { return table.form.field.bgifts == 1; });
        EXPECT_EQ(table.playing("giftalarm.wav"), !above);
    }
}

TEST(ClearAllGifts, WithoutAwardEmptiesTheFieldAndScoresNothing) {
    GameTable table(2);
    table.form.field.numOfGifts = 4;
    table.runUntil([&] { return table.form.field.giftsFalling == 4; });
    table.launchSleighNow();
    table.form.field.score = 17;
    const std::vector<int32_t> filled = table.activeSquares();
    table.form.game.clearAllGifts(false);
    EXPECT_TRUE(table.activeSquares().empty());
    for (int32_t s : filled) {
        EXPECT_EQ(table.form.sounds.slotSound[s]->GetStatus(), 0);
        EXPECT_FALSE(table.form.game.tmrGift[s]->enabled());
        EXPECT_EQ(table.form.field.slotKind[s], 0);
    }
    EXPECT_EQ(table.form.field.giftsFalling, 0);
    EXPECT_FALSE(table.form.field.sleighOut);
    // Without an award nothing is scored, caught or counted as broken.
    EXPECT_EQ(table.form.field.score, 17);
    EXPECT_EQ(table.form.field.cgifts, 0);
    EXPECT_EQ(table.form.field.bgifts, 0);
}

}  // namespace
}  // namespace tinselor::testing
