#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_rig.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using End = FakeGameHost::End;

// A game takes the keys only once its level is announced, with the music at the player's level.
TEST(GameStart, PutsTheMusicLevelInForceAndTakesTheKeysAfterTheLevelIsAnnounced) {
    GameRig rig(2);
    rig.game.createGiftTimers();
    rig.game.startGame();
    EXPECT_EQ(rig.host.volumeApplied, 1);
    EXPECT_THAT(rig.host.places, ElementsAre(Place::Game));
    EXPECT_THAT(rig.world.played(), ElementsAre("background.wav", "info/lvl.wav", "numbers/1.wav"));
    EXPECT_THAT(rig.host.ends, IsEmpty());
}

// The game's one word to its owner at its end: the score, once, and whether it may never be
// posted. Only a game in which the secrets' superweapon was fired is closed, and it scores nothing.
TEST(GameEnd, TellsItsHostTheScoreOnceClosedOnlyAfterTheSuperweapon) {
    const struct {
        bool won, secretsOn, superweaponUsed;
        End told;
    } cases[] = {
        {true, false, false, {640, false}},
        {false, false, false, {640, false}},
        {false, true, false, {640, false}},
        {true, true, true, {0, true}},
        {false, true, true, {0, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "won " << c.won << ", secrets " << c.secretsOn << ", superweapon "
                                          << c.superweaponUsed);
        GameRig rig(1);
        rig.game.secretsOn = c.secretsOn;
        rig.game.superweaponUsed = c.superweaponUsed;
        rig.field.score = 640;
        rig.game.endGame(c.won);
        EXPECT_THAT(rig.host.ends, ElementsAre(c.told));
        EXPECT_FALSE(rig.game.superweaponUsed) << "the next game starts without it";
        // The ending music and the final report are heard before the host takes over.
        const std::vector<std::string> played = rig.world.played();
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.front(), c.won ? "endings/win.mp3" : "endings/lose.mp3");
        EXPECT_EQ(rig.host.places.back(), Place::Intro) << "no key plays on after the end";
    }
}

}  // namespace
}  // namespace tinselor::testing
