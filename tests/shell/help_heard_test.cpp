/*
 * Checks that F1 gives help during the title music, the introductions and the ending music, and
 * what is heard afterwards. Each case scripts keys against the sounds they follow, closes the
 * window at a chosen sound, and compares the sounds heard from a chosen start against a fixed
 * list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAreArray;

// A key pressed delayMs after the named sound starts.
struct Cue {
    std::string sound;  // under the sound folder; songs by their file name
    int16_t key;
    int64_t delayMs;
};

// One scripted run: the cues to press, the sound that closes the window, and the sounds expected
// from the first start of from onwards.
struct HelpCase {
    const char* what;
    bool newPlayer;
    std::vector<Cue> cues;
    std::string closeAt;  // the window is closed when this sound plays
    std::string from;     // what was heard from the first time this sound was started
    std::vector<std::string> heard;
};

// Songs are started by their whole path.
std::string songPath(const std::string& sound) {
    // A name longer than four characters that ends in ".mp3" gets the sound folder put in front.
    // So "intro.mp3" becomes sounds() + "/intro.mp3", while "menu/menu.wav" stays as it is.
    return sound.size() > 4 && sound.compare(sound.size() - 4, 4, ".mp3") == 0 ? SimGame::sounds() + "/" + sound
                                                                               : sound;
}

TEST(HelpHeard, F1IsAnsweredDuringTheMusicAndTheIntroductionsAndTheSongWaitsForIt) {
    // The song is heard again after its help unless Space skips it. In the options case
    // help/options.wav is heard twice, because F1 restarts the introduction that is also the help.
    const HelpCase cases[] = {
        {"F1 during the title music: the song waits for its help, then goes on",
         false,
         {{"intro.mp3", vk::F1, 300}},
         "menu/mainintro.wav",
         "intro.mp3",
         {"intro.mp3", "help/intro.wav", "intro.mp3", "menu/menu.wav", "menu/mainintro.wav"}},
        {"Space during the title music's help skips the song",
         false,
         {{"intro.mp3", vk::F1, 300}, {"help/intro.wav", vk::Space, 100}},
         "menu/mainintro.wav",
         "intro.mp3",
         {"intro.mp3", "help/intro.wav", "menu/menu.wav", "menu/mainintro.wav"}},
        {"F1 during a new player's first hint is answered as the song begins",
         true,
         {{"help/firsttime.wav", vk::F1, 100}},
         "menu/mainintro.wav",
         "help/firsttime.wav",
         {"help/firsttime.wav", "help/skipmusic.wav", "intro.mp3", "help/intro.wav", "intro.mp3", "menu/menu.wav",
          "menu/mainintro.wav"}},
        {"F1 during the main menu's introduction",
         false,
         {{"menu/mainintro.wav", vk::F1, 100}, {"help/mainmenu.wav", vk::Down, 100}},
         "menu/main2.wav",
         "menu/mainintro.wav",
         {"menu/mainintro.wav", "help/mainmenu.wav", "menu/main2.wav"}},
        {"F1 during the options' introduction, which is their help: it starts again",
         false,
         {{"menu/main1.wav", vk::F3, 50}, {"help/options.wav", vk::F1, 100}, {"help/options.wav", vk::Down, 100}},
         "help/opt_effectsvol.wav",
         "help/options.wav",
         {"help/options.wav", "help/options.wav", "help/opt_effectsvol.wav"}},
        {"F1 during the ending music, then Space",
         false,
         {{"menu/main1.wav", vk::Return, 50},
          {"menu/dif1.wav", vk::Return, 50},
          {"numbers/1.wav", vk::Escape, 1000},
          {"info/ars.wav", vk::Return, 100},
          {"endings/lose.mp3", vk::F1, 300},
          {"help/ending.wav", vk::Space, 100}},
         "info/yts.wav",
         "endings/lose.mp3",
         {"endings/lose.mp3", "help/ending.wav", "info/yts.wav"}},
    };
    for (const HelpCase& c : cases) {
        SimGame game;
        if (c.newPlayer) {
            // Sets up a new player's start through the stored username value and a name dialog
            // answered with "Ann". The new-player case then hears help/firsttime.wav first.
            game.sim.settings.write("Quillmoor, QM", "Tinselor", "username", "nono");
            game.sim.dialogs.answer("Ann");
        }
        // Every sound name goes through songPath so that songs match the full path they are
        // started by.
        for (const Cue& cue : c.cues) game.sim.pump.whenPlays(songPath(cue.sound), cue.key, 0, cue.delayMs);
        game.sim.pump.whenPlaysCloseWindow(songPath(c.closeAt));
        EXPECT_EQ(game.run(), 0) << c.what;
        EXPECT_THAT(game.playedFrom(c.from), ElementsAreArray(c.heard)) << c.what;
    }
}

}  // namespace
}  // namespace tinselor::testing
