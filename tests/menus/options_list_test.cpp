/*
 * Drives a simulated game's options list, either directly through changeOption and resetToDefaults
 * or through keys the simulated event pump presses when given recordings play. The tests then
 * check the levels stored in the settings, the volumes set on recordings, what was heard and the
 * state of the text voice. Most tests start from inTheMenu, which loops the menu music in the
 * background slot so that every change can be checked against it. The helpers read the
 * simulation's audio events and its played list in order, so what they return follows the order in
 * which the list acted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Collects every SetVolume the simulated audio recorded for one recording, in order, so an empty
// result means no volume was ever set on it.
std::vector<int64_t> volumesOf(const SimGame& game, const std::string& name) {
    std::vector<int64_t> found;
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == Op::SetVolume && e.name == name) found.push_back(e.value);
    }
    return found;
}

// Gives "(none)" where the key was never written, so a test can tell an option that was never
// saved from one saved as zero.
std::string setting(SimGame& game, const std::string& key) {
    return game.sim.settings.read("Quillmoor, QM", "Tinselor", key, "(none)");
}

// A form in the main menu's state: the menu music playing in the background slot.
MainForm& inTheMenu(SimGame& game) {
    // Start-up is skipped, so the menu music is loaded and looped here by hand; the checks that
    // the menu music is left alone need it playing.
    MainForm& form = game.formWithoutStartUp();
    // Putting it in the background slot is what lets a change to the menu music's own item reach
    // the sound that is playing.
    form.sounds.backgroundSound = form.soundEngine().LoadSound(form.spath + "/menu/menu.wav");
    form.sounds.backgroundSound->Play(Sound::PlayLooping);
    return form;
}

// One level option: the item to change, the Left (-1) and Right (1) presses in order, the settings
// key and the value expected after them, and the volumes set on the recording that tells the
// level, one volume per press.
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
    // Each step is 200, so two Lefts and a Right leave -200 and are heard as -200, -400, -200. At
    // full, Right still sets 0 on the tick rather than going above it.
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
        // Only the menu music's own item may set a volume on the looping menu music; a change to
        // any other item must leave it untouched.
        if (c.item != 4) {
            EXPECT_THAT(volumesOf(game, "menu/menu.wav"), ElementsAre()) << c.what << ": the menu music plays on";
        }
    }
}

// What the list said after the last change: everything played from the option's name on.
std::vector<std::string> saidFrom(const SimGame& game, const std::string& name) {
    // Searches backward for the last play of the option's name and returns that play and every
    // play after it; if the name was never played, both ends are played.end() and the result is
    // empty.
    const std::vector<std::string> played = game.played();
    auto from = std::find(played.rbegin(), played.rend(), name);
    return std::vector<std::string>(from == played.rend() ? played.end() : std::prev(from.base()), played.end());
}

// Each case sets the three starting levels, presses one direction the given number of times, then
// expects what was said after the last press and where the speech and master volumes end.
struct SpokenCase {
    const char* what;
    int32_t item;
    int32_t speech, master, effects;  // the levels before
    int32_t presses;                  // each -1 (Left) or 1 (Right)
    int32_t direction;
    const char* name;
    std::vector<std::string> said;
    int32_t speechAfter, masterAfter;
};

TEST(OptionsList, EachChangeSaysTheNewLevelAndTheEndItReached) {
    // With the master volume at -600, thirty Lefts stop speech at -1400 rather than at -2000,
    // because -1400 + -600 = -2000. With speech already at -2000, the master volume cannot step
    // down at all. The whip is played before the effects option is named.
    const SpokenCase cases[] = {
        {"one step down", 1, 0, 0, 0, 1, -1, "help/opt_speechvol.wav",
         {"help/opt_speechvol.wav", "numbers/90.wav", "numbers/8.wav", "numbers/percent.wav"}, -200, 0},
        {"up at full", 1, 0, 0, 0, 1, 1, "help/opt_speechvol.wav",
         {"help/opt_speechvol.wav", "numbers/1.wav", "numbers/hundred.wav", "numbers/percent.wav",
          "help/opt_max.wav"}, 0, 0},
        {"speech stops at its floor", 1, 0, 0, 0, 30, -1, "help/opt_speechvol.wav",
         {"help/opt_speechvol.wav", "numbers/80.wav", "numbers/percent.wav", "help/opt_min.wav"}, -2000, 0},
        {"the master volume lowers the speech floor's share", 1, 0, -600, 0, 30, -1, "help/opt_speechvol.wav",
         {"help/opt_speechvol.wav", "numbers/80.wav", "numbers/6.wav", "numbers/percent.wav", "help/opt_min.wav"},
         -1400, -600},
        {"no master step with speech at its floor", 7, -2000, 0, 0, 1, -1, "help/opt_mastervol.wav",
         {"help/opt_mastervol.wav", "numbers/1.wav", "numbers/hundred.wav", "numbers/percent.wav",
          "help/opt_min.wav"}, -2000, 0},
        {"the effects are heard, then told", 2, 0, 0, -1000, 1, 1, "whiphit.wav",
         {"whiphit.wav", "help/opt_effectsvol.wav", "numbers/90.wav", "numbers/2.wav", "numbers/percent.wav"}, 0, 0},
    };
    for (const SpokenCase& c : cases) {
        SimGame game;
        MainForm& form = inTheMenu(game);
        // These are set on the options before any press, so the floor and end rules start from
        // these levels.
        form.options.speechVolume = c.speech;
        form.options.masterVolume = c.master;
        form.options.effectsVolume = c.effects;
        for (int i = 0; i < c.presses; ++i) form.optionsList.changeOption(c.item, c.direction);
        EXPECT_THAT(saidFrom(game, c.name), ElementsAreArray(c.said)) << c.what;
        EXPECT_EQ(form.options.speechVolume, c.speechAfter) << c.what;
        EXPECT_EQ(form.options.masterVolume, c.masterAfter) << c.what;
        EXPECT_GE(game.sim.speech.volume(), PlayerOptions::SpeechFloor) << c.what << ": the text voice is heard too";
    }
}

TEST(OptionsList, ALevelFallsSilentOnlyWhenThePlayerSaysYes) {
    // Runs twice: once answering No to the question about silence and once answering Yes.
    for (const bool yes : {false, true}) {
        SimGame game;
        MainForm& form = inTheMenu(game);
        // One Left from -9800 would reach -10000, which is the change that asks before the level
        // goes silent.
        form.options.menuMusicVolume = -9800;
        game.sim.pump.whenPlays("help/opt_silence.wav", yes ? vk::Y : vk::N, 0, 50);
        // With No, the level stays above silence, so the second change below asks again and needs
        // a second answer.
        if (!yes) game.sim.pump.whenPlays("help/opt_silence.wav", vk::N, 0, 50);
        form.optionsList.changeOption(4, -1);
        EXPECT_EQ(form.options.menuMusicVolume, yes ? -10000 : -9800) << yes;
        // A refused change saves nothing, and the level is told without the minimum cue.
        EXPECT_EQ(setting(game, "menuvol"), yes ? "-10000" : "(none)") << yes;
        EXPECT_EQ(game.played().back(), yes ? "help/opt_min.wav" : "numbers/percent.wav") << yes;
        EXPECT_EQ(form.keys.HasAlreadyPressedKey, true) << "the answer is not a key for the list";

        form.optionsList.changeOption(4, -1);
        const std::vector<std::string> played = game.played();
        EXPECT_EQ(std::count(played.begin(), played.end(), "help/opt_silence.wav"), yes ? 1 : 2)
            << "asked again only while the level is not yet silent";
    }
}

// Moving every level down five steps and changing the rate and the voice ensures that reading back
// "0" shows that reset wrote each key, and not that the key was never written.
TEST(OptionsList, ResetPutsEveryOptionBackAndIsHeardAtFullLevel) {
    SimGame game;
    MainForm& form = inTheMenu(game);
    // Items 1, 2, 3, 4 and 7 are the levels: speech, effects, game music, menu music and master.
    for (int32_t item : {1, 2, 3, 4, 7}) {
        for (int i = 0; i < 5; ++i) form.optionsList.changeOption(item, -1);
    }
    form.optionsList.changeOption(5, 1);
    form.optionsList.changeOption(6, 1);
    form.optionsList.resetToDefaults();
    for (const char* key : {"speechvol", "effectsvol", "bvol", "menuvol", "speechrate", "mastervol"}) {
        EXPECT_EQ(setting(game, key), "0") << key;
    }
    EXPECT_EQ(setting(game, "speech"), "espeak");
    EXPECT_FALSE(game.sim.speech.desktopVoice());
    EXPECT_EQ(game.sim.speech.volume(), 0);
    EXPECT_EQ(form.sounds.bvol, 0);
    EXPECT_EQ(game.played().back(), "help/opt_resetdone.wav");
    EXPECT_THAT(volumesOf(game, "help/opt_resetdone.wav"), ElementsAre()) << "no level below full";
    EXPECT_EQ(volumesOf(game, "menu/menu.wav").back(), 0) << "the menu music is back at full";
}

TEST(OptionsList, EnterOnTheLastItemResetsAndAKeyCutsWhatTheListSays) {
    SimGame game;
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "speechvol", "-1000");
    // Each press waits for a recording: F3 opens the options from the main menu, End moves to the
    // last item while the level is told, Return resets and Escape leaves.
    game.sim.pump.whenPlays("menu/main1.wav", vk::F3, 0, 50);
    game.sim.pump.whenPlays("help/opt_speechvol.wav", vk::Left, 0, 50);
    // The Left is cut into by Right as the level is told: only the second change is told whole.
    game.sim.pump.whenPlays("numbers/80.wav", vk::Right, 0, 10);
    game.sim.pump.whenPlays("numbers/percent.wav", vk::End, 0, 50);
    game.sim.pump.whenPlays("help/opt_reset.wav", vk::Return, 0, 50);
    game.sim.pump.whenPlays("help/opt_resetdone.wav", vk::Escape, 0, 50);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(game.run(), 0);
    // The first opt_speechvol names the item on entry. Left says the name again and 80 before
    // Right cuts it off, and Right's change is then told whole: the name, 90 and percent.
    EXPECT_THAT(game.playedFrom("help/opt_speechvol.wav"),
                ElementsAre("help/opt_speechvol.wav", "help/opt_speechvol.wav", "numbers/80.wav",
                            "help/opt_speechvol.wav", "numbers/90.wav", "numbers/percent.wav", "help/opt_reset.wav",
                            "help/opt_resetdone.wav", "menu/mainintro.wav"));
    // The level is -1000 from the file, goes one step down and one step up, and is then reset,
    // which leaves 0.
    EXPECT_EQ(setting(game, "speechvol"), "0");
}

TEST(OptionsList, TheMasterVolumeLowersEverySoundAndTheTextVoice) {
    SimGame game;
    MainForm& form = inTheMenu(game);
    // Effects drop one step to -200 and master two steps to -400, so the sums below can be told
    // apart.
    form.optionsList.changeOption(2, -1);
    form.optionsList.changeOption(7, -1);
    form.optionsList.changeOption(7, -1);
    EXPECT_EQ(setting(game, "mastervol"), "-400");
    EXPECT_EQ(game.sim.speech.volume(), -400);
    EXPECT_EQ(volumesOf(game, "menu/menu.wav").back(), -400) << "the menu music playing follows at once";
    // For recordings loaded after the change, a prompt takes the master alone (-400), and a gift
    // adds the effects level (-200 + -400 = -600). Music set to -600 by hand is heard at -600 +
    // -400 = -1000.
    SoundHandle prompt = form.soundEngine().LoadSound(form.spath + "/info/lvl.wav");
    SoundHandle gift = form.soundEngine().LoadSound(form.spath + "/gifts/gift1.wav");
    SoundHandle music = form.soundEngine().LoadSound(form.spath + "/background.wav");
    music->SetVolume(-600);
    EXPECT_THAT(volumesOf(game, "info/lvl.wav"), ElementsAre(-400));
    EXPECT_THAT(volumesOf(game, "gifts/gift1.wav"), ElementsAre(-600));
    EXPECT_EQ(volumesOf(game, "background.wav").back(), -1000) << "the game music's own level, then the master";
}

TEST(OptionsList, SpeechVolumeAndRateReachTheTextVoiceAndRecordingsLoadedLater) {
    SimGame game;
    MainForm& form = inTheMenu(game);
    // Speech goes down one step to -200, effects two steps to -400, and the rate three steps up to
    // 30.
    form.optionsList.changeOption(1, -1);
    form.optionsList.changeOption(2, -1);
    form.optionsList.changeOption(2, -1);
    for (int i = 0; i < 3; ++i) form.optionsList.changeOption(5, 1);
    EXPECT_EQ(game.sim.speech.volume(), -200);
    EXPECT_EQ(game.sim.speech.rate(), 30);
    EXPECT_EQ(setting(game, "speechrate"), "30");
    EXPECT_EQ(game.sim.speech.spoken().back(), "130 percent. This is how fast the text voice reads.");
    // Recordings under info take the speech level and gifts take the effects level, while the
    // background recording takes neither.
    SoundHandle prompt = form.soundEngine().LoadSound(form.spath + "/info/lvl.wav");
    SoundHandle gift = form.soundEngine().LoadSound(form.spath + "/gifts/gift1.wav");
    SoundHandle music = form.soundEngine().LoadSound(form.spath + "/background.wav");
    EXPECT_THAT(volumesOf(game, "info/lvl.wav"), ElementsAre(-200));
    EXPECT_THAT(volumesOf(game, "gifts/gift1.wav"), ElementsAre(-400));
    EXPECT_THAT(volumesOf(game, "background.wav"), ElementsAre()) << "the game music has bvol alone";
    // The effects level is added to whatever the caller sets, so a volume of 0 is still heard at
    // -400.
    gift->SetVolume(0);
    EXPECT_EQ(volumesOf(game, "gifts/gift1.wav").back(), -400) << "panning a gift keeps the player's level";

    // From 30, twenty Lefts would pass far below -50, but the rate asked of the voice stops there
    // and is told as the minimum.
    for (int i = 0; i < 20; ++i) form.optionsList.changeOption(5, -1);
    EXPECT_EQ(game.sim.speech.rateAsked(), -50) << "never slower than half again";
    EXPECT_EQ(game.sim.speech.spoken().back(), "50 percent, minimum. This is how fast the text voice reads.");
}

TEST(OptionsList, TheTextVoiceMovesBetweenTheEmbeddedAndTheDesktopVoice) {
    SimGame game;
    MainForm& form = inTheMenu(game);
    // Right asks for the desktop voice and Left asks for the embedded one; each change is saved
    // and spoken in the new voice.
    form.optionsList.changeOption(6, 1);
    EXPECT_TRUE(game.sim.speech.desktopVoice());
    EXPECT_EQ(setting(game, "speech"), "speechd");
    EXPECT_EQ(game.sim.speech.spoken().back(), "This is your desktop's speech dispatcher voice.");
    form.optionsList.changeOption(6, -1);
    EXPECT_FALSE(game.sim.speech.desktopVoice());
    EXPECT_EQ(setting(game, "speech"), "espeak");
    EXPECT_EQ(game.sim.speech.spoken().back(), "This is the embedded voice.");

    // A second game whose simulated speech has no desktop voice: asking for it keeps the embedded
    // voice, says why and writes nothing.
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
    // F1 while the whip plays brings back the list's opening help, and Escape then leaves for the
    // main menu intro.
    game.sim.pump.whenPlays("whiphit.wav", vk::F1, 0, 50);
    game.sim.pump.whenPlays("help/options.wav", vk::Escape, 0, 50);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_THAT(game.playedFrom("help/options.wav"),
                ElementsAre("help/options.wav", "help/opt_speechvol.wav", "help/opt_effectsvol.wav", "whiphit.wav",
                            "help/options.wav", "menu/mainintro.wav"));
    // The one Left on effects is saved as -200.
    EXPECT_EQ(setting(game, "effectsvol"), "-200");
}

TEST(OptionsList, TheSavedChoicesAreInForceFromTheStart) {
    SimGame game;
    // The speech rate of 500 is stored out of range on purpose; the other values are ordinary
    // levels.
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "speechvol", "-600");
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "menuvol", "-800");
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "speechrate", "500");
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "mastervol", "-200");
    // Closing the window when main1 plays ends the run right after start-up, so only what was
    // loaded is seen.
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    game.run();
    EXPECT_THAT(volumesOf(game, "menu/mainintro.wav"), ElementsAre(-800));
    // The menu music is heard at menuvol -800 plus master -200; the text voice is at -800, which
    // is speech -600 plus master -200.
    EXPECT_THAT(volumesOf(game, "menu/menu.wav"), ElementsAre(-1000));
    EXPECT_EQ(game.sim.speech.volume(), -800);
    EXPECT_EQ(game.sim.speech.rateAsked(), 100) << "a stored rate out of range is held to the fastest";
}

TEST(OptionsList, AHandEditedFileCannotSilenceTheSpeech) {
    struct Case {
        const char* speech;
        const char* master;
        int32_t speechLoaded, masterLoaded;
    };
    // Loading holds speech at its floor of -2000, then limits the master volume so that speech
    // plus master does not go below -2000. For example, -1500 and -10000 load as -1500 and -500,
    // and with both at -10000, speech becomes -2000 and master has no room, so it loads as 0.
    const Case cases[] = {
        {"-10000", "0", -2000, 0},
        {"0", "-10000", 0, -2000},
        {"-1500", "-10000", -1500, -500},
        {"-10000", "-10000", -2000, 0},
    };
    for (const Case& c : cases) {
        SimGame game;
        game.sim.settings.write("Quillmoor, QM", "Tinselor", "speechvol", c.speech);
        game.sim.settings.write("Quillmoor, QM", "Tinselor", "mastervol", c.master);
        // The options are loaded straight from the settings without start-up, so only the limits
        // applied while loading are tested.
        const PlayerOptions loaded = loadPlayerOptions(game.formWithoutStartUp().settings);
        EXPECT_EQ(loaded.speechVolume, c.speechLoaded) << c.speech << " " << c.master;
        EXPECT_EQ(loaded.masterVolume, c.masterLoaded) << c.speech << " " << c.master;
    }
}

}  // namespace
}  // namespace tinselor::testing
