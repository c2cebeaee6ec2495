/*
 * Tests menu behaviour by listening to the order of sounds played. Keys are pressed at fixed
 * simulated times or as cues when a named sound plays, and the window closes on a cue or at a
 * fixed time. Covers key groups, F1 help, keys during a menu introduction, Esc in each list, the
 * difficulty menu, the question before a new game, the speaker test, the exit, and a thousand
 * returns from the score list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// With nothing pressed, the intro ends at 1500 ms and the main menu's introduction at 2300 ms.
constexpr int64_t FirstItemAt = FixtureProgram::IntroMs + 800;

// itemsHeard lists the items spoken after the menu introduction, starting with the first item,
// which plays on its own.
struct KeyCase {
    const char* what;
    std::vector<int16_t> keys;
    std::vector<std::string> itemsHeard;
    int64_t apartMs = 100;  // each key cuts the item before it short
};

// Seen from the cases, Down, Right and pad 2 and 6 go to the next item, and Up, Left and pad 8 and
// 4 to the previous one. End, PageDown and pad 3 go to the last of the six items, and Home, PageUp
// and pad 9 to the first. Other keys repeat the current item. Moving past either end repeats that
// end's item.
TEST(MainMenu, EveryKeyGroupMovesWithoutWrappingAround) {
    const int16_t pad = vk::Numpad0;
    const KeyCase cases[] = {
        {"down twice", {vk::Down, vk::Down}, {"main1", "main2", "main3"}},
        {"down twice in one millisecond", {vk::Down, vk::Down}, {"main1", "main2", "main3"}, 0},
        {"right and pad 2 and pad 6", {vk::Right, pad + 2, pad + 6}, {"main1", "main2", "main3", "main4"}},
        {"previous at the first item",
         {vk::Up, vk::Left, pad + 8, pad + 4},
         {"main1", "main1", "main1", "main1", "main1"}},
        {"last, then next at the last", {vk::End, vk::Down, vk::Right}, {"main1", "main6", "main6", "main6"}},
        {"page down, pad 3, then first",
         {vk::PageDown, vk::Home, pad + 3, vk::PageUp, vk::End, pad + 9},
         {"main1", "main6", "main1", "main6", "main1", "main6", "main1"}},
        {"other keys say the item again",
         {vk::Down, vk::A, pad + 7, pad + 1, vk::Space},
         {"main1", "main2", "main2", "main2", "main2", "main2"}},
    };
    for (const KeyCase& c : cases) {
        SimGame game;
        // The first key comes 50 ms after the first item starts, at 2350 ms.
        int64_t at = FirstItemAt + 50;
        for (int16_t key : c.keys) {
            game.sim.pump.pressAt(at, key);
            at += c.apartMs;
        }
        // The window closes 500 ms after the last key's slot, which leaves time for the last item
        // to be heard.
        game.sim.pump.closeWindowAt(at + 500);
        EXPECT_EQ(game.run(), 0) << c.what;
        std::vector<std::string> expected{"menu/mainintro.wav"};
        for (const std::string& item : c.itemsHeard) expected.push_back("menu/" + item + ".wav");
        EXPECT_THAT(game.playedFrom("menu/mainintro.wav"), ElementsAreArray(expected)) << c.what;
    }
}

// Help is spoken and the arrows then go on from the item where F1 was pressed: Up after help on
// main2 gives main1. In the difficulty menu End reaches rtpm, and Return on it goes back to the
// main menu.
TEST(MainMenu, F1SpeaksTheKeysOfEachMenuAndTheArrowsGoOnFromTheSameItem) {
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::Down, 0, 50);
    game.sim.pump.whenPlays("menu/main2.wav", vk::F1, 0, 50);
    game.sim.pump.whenPlays("help/mainmenu.wav", vk::Up, 0, 50);
    game.sim.pump.whenPlays("menu/main1.wav", vk::Return, 0, 50);
    game.sim.pump.whenPlays("menu/dif1.wav", vk::F1, 0, 50);
    game.sim.pump.whenPlays("help/difmenu.wav", vk::End, 0, 50);
    game.sim.pump.whenPlays("menu/rtpm.wav", vk::Return, 0, 50);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_THAT(game.playedFrom("menu/mainintro.wav"),
                ElementsAre("menu/mainintro.wav", "menu/main1.wav", "menu/main2.wav", "help/mainmenu.wav",
                            "menu/main1.wav", "menu/difmenu.wav", "menu/dif1.wav", "help/difmenu.wav", "menu/rtpm.wav",
                            "menu/mainintro.wav", "menu/main1.wav"));
}

// Enter 400 ms before the first item is due falls inside the introduction. It stops the
// introduction at that exact moment and chooses nothing, so main1 still follows, and only a later
// Enter opens the difficulty menu.
TEST(MainMenu, EnterDuringTheIntroductionOnlySilencesIt) {
    SimGame game;
    game.sim.pump.pressAt(FirstItemAt - 400, vk::Return);
    game.sim.pump.whenPlays("menu/main1.wav", vk::Return, 0, 50);
    game.sim.pump.whenPlaysCloseWindow("menu/difmenu.wav");
    game.run();
    EXPECT_THAT(game.playedFrom("menu/mainintro.wav"),
                ElementsAre("menu/mainintro.wav", "menu/main1.wav", "menu/difmenu.wav"));
    const auto& events = game.sim.audio.events();
    auto stop = std::find_if(events.begin(), events.end(), [](const sim::AudioEvent& e) {
        return e.op == sim::AudioEvent::Op::Stop && e.name == "menu/mainintro.wav";
    });
    ASSERT_NE(stop, events.end());
    EXPECT_EQ(stop->atMs, FirstItemAt - 400);
}

// The lists this game adds are left by Esc at any moment; the main menu and the difficulty menu
// keep their rule that a key during the introduction only silences it.
TEST(MenuIntroductions, EscLeavesTheGamesOwnListsAtOnceButOnlyCutsTheOtherMenus) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int16_t>> cues;  // when this plays, press that 50 ms later
        const char* closeOn;
        std::vector<std::string> heard;  // from the menu's introduction on
    };
    // In the F2 and F3 lists Esc goes straight back to the main menu's introduction. In the main
    // menu and the difficulty menu Esc only cuts the introduction, and the first item follows.
    const Case cases[] = {
        {"F2, learn the sounds",
         {{"menu/main1.wav", vk::F2}, {"help/sounds.wav", vk::Escape}},
         "menu/mainintro.wav",
         {"help/sounds.wav", "menu/mainintro.wav"}},
        {"F3, the options",
         {{"menu/main1.wav", vk::F3}, {"help/options.wav", vk::Escape}},
         "menu/mainintro.wav",
         {"help/options.wav", "menu/mainintro.wav"}},
        {"the main menu",
         {{"menu/mainintro.wav", vk::Escape}},
         "menu/main1.wav",
         {"menu/mainintro.wav", "menu/main1.wav"}},
        {"the difficulty menu",
         {{"menu/main1.wav", vk::Return}, {"menu/difmenu.wav", vk::Escape}},
         "menu/dif1.wav",
         {"menu/difmenu.wav", "menu/dif1.wav"}},
    };
    for (const Case& c : cases) {
        SimGame game;
        for (const auto& [sound, key] : c.cues) game.sim.pump.whenPlays(sound, key, 0, 50);
        game.sim.pump.whenPlaysCloseWindow(c.closeOn);
        EXPECT_EQ(game.run(), 0) << c.what;
        EXPECT_THAT(game.playedFrom(c.heard.front()), ElementsAreArray(c.heard)) << c.what;
        // Every cue must have fired, so a key that was ignored would fail here.
        EXPECT_EQ(game.sim.pump.cuesLeft(), 0u) << c.what;
    }
}

// Enter while main2 is being spoken starts the speaker test at once, without waiting for the item
// to end.
TEST(MainMenu, EnterWhileAnItemIsSpokenChoosesItAtOnce) {
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::Down, 0, 50);
    game.sim.pump.whenPlays("menu/main2.wav", vk::Return, 0, 50);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");  // the menu again after the test
    game.run();
    EXPECT_THAT(game.playedFrom("menu/main2.wav"),
                ElementsAre("menu/main2.wav", "menu/testspeak.wav", "menu/mainintro.wav"));
}

// Item 1 or 2 is reached with one Down less than its number and then chosen with Return. The
// window closes 1000 ms after the level announcement, while play is in Game. The last part checks
// that Return on rtpm goes back to the main menu.
TEST(DifficultyMenu, EasyAndHardStartAGameAndTheThirdItemGoesBack) {
    for (int item : {1, 2}) {
        SimGame game;
        game.sim.pump.whenPlays("menu/main1.wav", vk::Return);
        for (int i = 1; i < item; ++i) game.sim.pump.whenPlays("menu/dif" + std::to_string(i) + ".wav", vk::Down);
        game.sim.pump.whenPlays("menu/dif" + std::to_string(item) + ".wav", vk::Return);
        game.sim.pump.whenPlaysCloseWindow("info/lvl.wav", 1000);  // soon after the game begins
        game.form = nullptr;
        EXPECT_EQ(game.run(), 0);
        EXPECT_EQ(game.form->field.diflev, item);
        EXPECT_EQ(game.form->place(), Place::Game) << "the menus are left for the game";
    }
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::Return);
    game.sim.pump.whenPlays("menu/dif1.wav", vk::End);
    game.sim.pump.whenPlays("menu/rtpm.wav", vk::Return);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    game.run();
    EXPECT_THAT(game.playedFrom("menu/difmenu.wav"), ElementsAre("menu/difmenu.wav", "menu/dif1.wav", "menu/rtpm.wav",
                                                                 "menu/mainintro.wav", "menu/main1.wav"));
}

// With data/h.tsl present, pf1 is asked at start and answered N, and pf2 is asked after the main
// menu's first item is chosen. N at pf2 returns to the main menu's introduction, and Y goes on to
// the difficulty menu.
TEST(DifficultyMenu, AHeldScoreIsAskedAboutBeforeANewGame) {
    for (int16_t answer : {vk::N, vk::Y}) {
        SimGame game;
        game.writeFile("data/h.tsl", std::string("\x10\x00\x00\x00", 4));
        game.sim.pump.whenPlays("info/pf1.wav", vk::N);
        game.sim.pump.whenPlays("menu/main1.wav", vk::Return);
        game.sim.pump.whenPlays("info/pf2.wav", answer);
        game.sim.pump.whenPlaysCloseWindow(answer == vk::N ? "menu/mainintro.wav" : "menu/difmenu.wav");
        game.run();
        EXPECT_EQ(game.playedFrom("info/pf2.wav").at(1), answer == vk::N ? "menu/mainintro.wav" : "menu/difmenu.wav");
    }
}

// Time of the last play of exactly this name, or -1 if it never played, where playedAt gives the
// first.
int64_t lastPlayAt(const SimGame& game, const std::string& name) {
    int64_t at = -1;
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == sim::AudioEvent::Op::Play && e.name == name) at = e.atMs;
    }
    return at;
}

// Return 100 ms into the speaker test changes nothing: the menu returns 2000 ms after the test
// began. The menu music's volume is set to -100 for the test and back to 0 after it.
TEST(SpeakerTest, CannotBeSkippedAndLowersTheMusicWhileItPlays) {
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::Down);
    game.sim.pump.whenPlays("menu/main2.wav", vk::Return);
    game.sim.pump.whenPlays("menu/testspeak.wav", vk::Return, 0, 100);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    game.run();
    const int64_t testAt = lastPlayAt(game, "menu/testspeak.wav");
    EXPECT_EQ(lastPlayAt(game, "menu/mainintro.wav"), testAt + 2000);

    std::vector<int64_t> musicVolumes;
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == sim::AudioEvent::Op::SetVolume && e.name == "menu/menu.wav") musicVolumes.push_back(e.value);
    }
    EXPECT_THAT(musicVolumes, ElementsAre(-100, 0));
}

TEST(SpeakerTest, DeleteSwitchesTheSecretsOnOnlyWhenTheyWereEarned) {
    for (bool earned : {false, true}) {
        SimGame game;
        if (earned) game.writeFile("cheats.txt", "Tinselor secrets!\r\n");
        game.sim.pump.whenPlays("menu/main1.wav", vk::Down);
        game.sim.pump.whenPlays("menu/main2.wav", vk::Return);
        game.sim.pump.whenPlays("menu/testspeak.wav", vk::Delete, 0, 300);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        game.sim.pump.pressAt(1, vk::Delete);  // outside the test it does nothing
        game.run();
        EXPECT_EQ(game.form->game.secretsOn, earned);
        const auto heard = game.playedFrom("menu/testspeak.wav");
        if (earned) {
            EXPECT_THAT(heard, ElementsAre("menu/testspeak.wav", "acheat.wav", "menu/mainintro.wav"));
        } else {
            EXPECT_THAT(heard, ElementsAre("menu/testspeak.wav", "menu/mainintro.wav"));
        }
    }
}

// The last item, main6, plays the farewell. The clock stops 700 ms after the farewell starts, and
// the audio is closed.
TEST(Exit, TheLastEntrySaysGoodbyeAndShutsDown) {
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::End);
    game.sim.pump.whenPlays("menu/main6.wav", vk::Return);
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(game.played().back(), "menu/exiting.wav");
    const int64_t goodbyeAt = lastPlayAt(game, "menu/exiting.wav");
    EXPECT_EQ(game.sim.clock.nowMs(), goodbyeAt + 700) << "the farewell is heard to its end";
    EXPECT_FALSE(game.sim.audio.isOpen());
}

// Space 100 ms into the farewell ends the program at that moment.
TEST(Exit, SpaceOrEnterCutsTheFarewellShort) {
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::End);
    game.sim.pump.whenPlays("menu/main6.wav", vk::Return);
    game.sim.pump.whenPlays("menu/exiting.wav", vk::Space, 0, 100);
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(game.sim.clock.nowMs(), lastPlayAt(game, "menu/exiting.wav") + 100);
}

// Closing during the menu skips the farewell, but the audio is still closed.
TEST(Exit, ClosingTheWindowShutsDownWithoutTheFarewell) {
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::Down);
    game.sim.pump.whenPlays("menu/main2.wav", vk::Down);
    game.sim.pump.whenPlaysCloseWindow("menu/main3.wav");
    EXPECT_EQ(game.run(), 0);
    const auto heard = game.played();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "menu/exiting.wav"), 0);
    EXPECT_FALSE(game.sim.audio.isOpen());
}

// With speech failing, each Return on main3 comes back to the main menu at once. The 1001
// introductions are the first one plus one for each return. The menu music plays only once across
// all of them.
TEST(MainMenu, ComingBackFromTheScoreListsAThousandTimesDoesNotNestMenus) {
    SimGame game;
    // Without a voice each visit ends at once with its warning sound.
    game.sim.speech.failFromNowOn();
    for (int visit = 0; visit < 1000; ++visit) {
        game.sim.pump.whenPlays("menu/main1.wav", vk::Down);
        game.sim.pump.whenPlays("menu/main2.wav", vk::Down);
        game.sim.pump.whenPlays("menu/main3.wav", vk::Return);
    }
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);
    const auto heard = game.played();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "menu/mainintro.wav"), 1001);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "menu/menu.wav"), 1) << "the music goes on";
}

}  // namespace
}  // namespace tinselor::testing
