/*
 * Runs a simulated game through the sounds list that F2 opens from the main menu, pressing keys
 * when given recordings play. It then checks what was heard and the audio events set on each
 * sound. The timing test compares the simulated event times with LessonSteps and LessonStepMs, and
 * the last test walks every entry of SoundLessons.
 */
#include "menus/sound_lessons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;
using ::testing::ElementsAre;

// Keeps whole events rather than values alone, so a test can read both an event's value and its
// atMs.
std::vector<sim::AudioEvent> eventsOf(const SimGame& game, Op op, const std::string& name) {
    std::vector<sim::AudioEvent> found;
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == op && e.name == name) found.push_back(e);
    }
    return found;
}

TEST(SoundsList, F2OpensItEnterPlaysTheSoundAndEscReturnsToTheMainMenu) {
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::F2, 0, 50);
    game.sim.pump.whenPlays("help/sound_gift1.wav", vk::Down, 0, 50);
    // Return on the second gift's description plays the gift and then its break; Escape as the
    // description is said again returns to the main menu intro.
    game.sim.pump.whenPlays("help/sound_gift2.wav", vk::Return, 0, 50);
    game.sim.pump.whenPlays("help/sound_gift2.wav", vk::Escape, 0, 50);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_THAT(game.playedFrom("help/sounds.wav"),
                ElementsAre("help/sounds.wav", "help/sound_gift1.wav", "help/sound_gift2.wav", "gifts/gift2.wav",
                            "gifts/giftbreak2.wav", "help/sound_gift2.wav", "menu/mainintro.wav"));
}

TEST(SoundsList, AFallingGiftDropsInPitchForTwoSecondsCrossingFromLeftToRight) {
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::F2, 0, 50);
    game.sim.pump.whenPlays("help/sound_gift1.wav", vk::Return, 0, 50);
    game.sim.pump.whenPlaysCloseWindow("gifts/giftbreak1.wav");
    game.run();
    const auto started = eventsOf(game, Op::Play, "gifts/gift1.wav");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].value, 1) << "it loops while it falls";
    const auto rates = eventsOf(game, Op::SetFrequency, "gifts/gift1.wav");
    const auto pans = eventsOf(game, Op::SetPan, "gifts/gift1.wav");
    // There are twenty-three steps 1000 apart, from 44100 down to 22100, since 44100 - 22 × 1000 =
    // 22100; the pan rises at every step from -5000 to 5000.
    ASSERT_EQ(rates.size(), 23u);
    ASSERT_EQ(pans.size(), 23u);
    EXPECT_EQ(rates.front().value, 44100);
    EXPECT_EQ(rates.back().value, 22100) << "where a gift in play lands";
    EXPECT_EQ(pans.front().value, -5000);
    EXPECT_EQ(pans.back().value, 5000);
    for (size_t i = 1; i < rates.size(); ++i) {
        EXPECT_EQ(rates[i].value, rates[i - 1].value - 1000);
        EXPECT_GT(pans[i].value, pans[i - 1].value);
    }
    // The last step comes LessonSteps × LessonStepMs after the start, and the stop and the break
    // both happen at that same moment.
    EXPECT_EQ(rates.back().atMs - started[0].atMs, LessonSteps * LessonStepMs);
    EXPECT_EQ(eventsOf(game, Op::Stop, "gifts/gift1.wav").at(0).atMs, rates.back().atMs);
    EXPECT_EQ(eventsOf(game, Op::Play, "gifts/giftbreak1.wav").at(0).atMs, rates.back().atMs);
}

TEST(SoundsList, EveryLessonPlaysItsOwnRecording) {
    // End reaches the last lesson; each Up then plays the one before.
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::F2, 0, 50);
    game.sim.pump.whenPlays("help/sound_gift1.wav", vk::End, 0, 50);
    // Walks the lessons from last to first, as End and then Up reach them: Return on each
    // description, then Up, or Escape on the first lesson.
    for (size_t i = SoundLessons.size(); i-- > 0;) {
        const std::string description = std::string(SoundLessons[i].description);
        game.sim.pump.whenPlays(description, vk::Return, 0, 50);
        game.sim.pump.whenPlays(description, i == 0 ? vk::Escape : vk::Up, 0, 50);
    }
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(game.run(), 0);
    const auto heard = game.played();
    for (const SoundLesson& lesson : SoundLessons) {
        EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string(lesson.sound)), 1) << lesson.sound;
    }
    // The sleigh's rate rises by 1000 at each step, ending LessonSteps steps above 66100, while
    // the alarm never has its rate set.
    const auto sleighRates = eventsOf(game, Op::SetFrequency, "gifts/santaslay.wav");
    ASSERT_FALSE(sleighRates.empty());
    EXPECT_EQ(sleighRates.front().value, 66100);
    EXPECT_EQ(sleighRates.back().value, 66100 + 1000 * LessonSteps) << "the sleigh climbs as in play";
    EXPECT_TRUE(eventsOf(game, Op::SetFrequency, "giftalarm.wav").empty()) << "an alarm is heard as it is";
}

}  // namespace
}  // namespace tinselor::testing
