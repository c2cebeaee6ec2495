#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<int64_t> volumesOf(const SimGame& game, const std::string& name) {
    std::vector<int64_t> found;
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == Op::SetVolume && e.name == name) found.push_back(e.value);
    }
    return found;
}

std::string setting(SimGame& game, const std::string& key) {
    return game.sim.settings.read("Quillmoor, QM", "Tinselor", key, "(none)");
}

// A form in the main menu's state: the menu music playing in the background slot.
MainForm& inTheMenu(SimGame& game) {
    MainForm& form = game.formWithoutStartUp();
    form.sounds.backgroundSound = form.soundEngine().LoadSound(form.spath + "/menu/menu.wav");
    form.sounds.backgroundSound->Play(Sound::PlayLooping);
    return form;
}

struct LevelCase {
    const char* what;
    int32_t item;
    std::vector<int32_t> directions;
    const char* key;
    const char* saved;
    const char* heard;  // what tells the new level
    std::vector<int64_t> levelsHeard;
};

TEST(OptionsList, LeftAndRightChangeALevelThatIsHeardAtOnceAndSaved) {
    const LevelCase cases[] = {
        {"speech, heard as its own name",
         1,
         {-1, -1, 1},
         "speechvol",
         "-200",
         "help/opt_speechvol.wav",
         {-200, -400, -200}},
        {"effects, heard as the whip", 2, {-1, -1, 1}, "effectsvol", "-200", "whiphit.wav", {-200, -400, -200}},
        {"game music, heard as a tick", 3, {-1, -1, 1}, "bvol", "-200", "cues/musictick.wav", {-200, -400, -200}},
        {"game music, never above full", 3, {1, -1}, "bvol", "-200", "cues/musictick.wav", {0, -200}},
        {"menu music, heard as the music itself",
         4,
         {-1, -1, 1},
         "menuvol",
         "-200",
         "menu/menu.wav",
         {-200, -400, -200}},
    };
    for (const LevelCase& c : cases) {
        SimGame game;
        MainForm& form = inTheMenu(game);
        for (int32_t direction : c.directions) form.optionsList.changeOption(c.item, direction);
        EXPECT_EQ(setting(game, c.key), c.saved) << c.what;
        EXPECT_THAT(volumesOf(game, c.heard), ElementsAreArray(c.levelsHeard)) << c.what;
        if (c.item != 4) {
            EXPECT_THAT(volumesOf(game, "menu/menu.wav"), ElementsAre()) << c.what << ": the menu music plays on";
        }
    }
}

TEST(OptionsList, SpeechVolumeAndRateReachTheTextVoiceAndRecordingsLoadedLater) {
    SimGame game;
    MainForm& form = inTheMenu(game);
    form.optionsList.changeOption(1, -1);
    form.optionsList.changeOption(2, -1);
    form.optionsList.changeOption(2, -1);
    for (int i = 0; i < 3; ++i) form.optionsList.changeOption(5, 1);
    EXPECT_EQ(game.sim.speech.volume(), -200);
    EXPECT_EQ(game.sim.speech.rate(), 30);
    EXPECT_EQ(setting(game, "speechrate"), "30");
    EXPECT_EQ(game.sim.speech.spoken().back(), "This is how fast the text voice reads.");
    SoundHandle prompt = form.soundEngine().LoadSound(form.spath + "/info/lvl.wav");
    SoundHandle gift = form.soundEngine().LoadSound(form.spath + "/gifts/gift1.wav");
    SoundHandle music = form.soundEngine().LoadSound(form.spath + "/background.wav");
    EXPECT_THAT(volumesOf(game, "info/lvl.wav"), ElementsAre(-200));
    EXPECT_THAT(volumesOf(game, "gifts/gift1.wav"), ElementsAre(-400));
    EXPECT_THAT(volumesOf(game, "background.wav"), ElementsAre()) << "the game music has bvol alone";
    gift->SetVolume(0);
    EXPECT_EQ(volumesOf(game, "gifts/gift1.wav").back(), -400) << "panning a gift keeps the player's level";

    for (int i = 0; i < 20; ++i) form.optionsList.changeOption(5, -1);
    EXPECT_EQ(game.sim.speech.rateAsked(), -50) << "never slower than half again";
}

TEST(OptionsList, TheTextVoiceMovesBetweenTheEmbeddedAndTheDesktopVoice) {
    SimGame game;
    MainForm& form = inTheMenu(game);
    form.optionsList.changeOption(6, 1);
    EXPECT_TRUE(game.sim.speech.desktopVoice());
    EXPECT_EQ(setting(game, "speech"), "speechd");
    EXPECT_EQ(game.sim.speech.spoken().back(), "This is your desktop's speech dispatcher voice.");
    form.optionsList.changeOption(6, -1);
    EXPECT_FALSE(game.sim.speech.desktopVoice());
    EXPECT_EQ(setting(game, "speech"), "espeak");
    EXPECT_EQ(game.sim.speech.spoken().back(), "This is the embedded voice.");

    SimGame without;
    without.sim.speech.withoutDesktopVoice();
    inTheMenu(without).optionsList.changeOption(6, 1);
    EXPECT_FALSE(without.sim.speech.desktopVoice());
    EXPECT_EQ(setting(without, "speech"), "(none)");
    EXPECT_EQ(without.sim.speech.spoken().back(),
              "Your desktop's speech dispatcher cannot be reached, so the embedded voice stays.");
}

TEST(OptionsList, F3OpensItInTheMainMenuAndEscReturnsThere) {
    SimGame game;
    game.sim.pump.whenPlays("menu/main1.wav", vk::F3, 0, 50);
    game.sim.pump.whenPlays("help/opt_speechvol.wav", vk::Down, 0, 50);
    game.sim.pump.whenPlays("help/opt_effectsvol.wav", vk::Left, 0, 50);
    game.sim.pump.whenPlays("whiphit.wav", vk::F1, 0, 50);
    game.sim.pump.whenPlays("help/options.wav", vk::Escape, 0, 50);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_THAT(game.playedFrom("help/options.wav"),
                ElementsAre("help/options.wav", "help/opt_speechvol.wav", "help/opt_effectsvol.wav", "whiphit.wav",
                            "help/options.wav", "menu/mainintro.wav"));
    EXPECT_EQ(setting(game, "effectsvol"), "-200");
}

TEST(OptionsList, TheSavedChoicesAreInForceFromTheStart) {
    SimGame game;
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "speechvol", "-600");
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "menuvol", "-800");
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "speechrate", "500");
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    game.run();
    EXPECT_THAT(volumesOf(game, "menu/mainintro.wav"), ElementsAre(-600));
    EXPECT_THAT(volumesOf(game, "menu/menu.wav"), ElementsAre(-800));
    EXPECT_EQ(game.sim.speech.volume(), -600);
    EXPECT_EQ(game.sim.speech.rateAsked(), 100) << "a stored rate out of range is held to the fastest";
}

}  // namespace
}  // namespace tinselor::testing
