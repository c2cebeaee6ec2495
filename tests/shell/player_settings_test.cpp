/*
 * Checks how start-up asks for and keeps the player's name, and how the background volume setting
 * is read and bounded, on the simulated platform of SimGame. Each name test seeds the simulated
 * settings store, queues dialog answers and a window close on the first main-menu item, runs the
 * game, then compares the prompts, the stored values and the order of the sounds heard. A stored
 * username of nono makes start-up ask, while the fixture's own saved name, Tester, is used without
 * a prompt. The volume test skips start-up and calls the form's load and apply steps directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAre;

// Gives the start time of the first Play event whose name contains `name` anywhere, or -1 when no
// such sound played.
int64_t firstPlayAt(const SimGame& game, const std::string& name) {
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == sim::AudioEvent::Op::Play && e.name.find(name) != std::string::npos) return e.atMs;
    }
    return -1;
}

TEST(PlayerName, TheFirstRunAsksUntilANameIsGivenAndKeepsIt) {
    SimGame game;
    // A stored name of nono is what makes this run ask for a name.
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "username", "nono");
    game.sim.dialogs.answer("");  // cancelled
    // The empty first answer is refused and the prompt is shown again; this second answer is kept
    // verbatim, with its comma and trailing space.
    game.sim.dialogs.answer("Ann, the 2nd ");
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);

    using Prompt = std::pair<std::string, bool>;
    EXPECT_THAT(game.sim.dialogs.prompts(), ElementsAre(Prompt{"Please enter your name, then press enter.", true},
                                                        Prompt{"Please enter your name, then press enter.", false}));
    EXPECT_EQ(game.form->userid, "Ann, the 2nd ");
    EXPECT_EQ(game.sim.settings.read("Quillmoor, QM", "Tinselor", "username", ""), "Ann, the 2nd ");
    // The request is spoken while the dialog is open, and silenced once it is answered.
    EXPECT_EQ(game.played().front(), "spost/pen.wav");
    // The second audio event stops the pen sound, which is how the request is silenced once the
    // dialog returns.
    EXPECT_EQ(game.sim.audio.events()[1].op, sim::AudioEvent::Op::Stop);
}

TEST(PlayerName, ASavedNameIsNotAskedFor) {
    SimGame game;
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    game.run();
    EXPECT_TRUE(game.sim.dialogs.prompts().empty());
    EXPECT_EQ(game.form->userid, "Tester");
    // With a name on file the intro is the very first sound, so the first-run help is never
    // reached.
    EXPECT_EQ(game.played().front(), "intro.mp3");
    EXPECT_THAT(game.played(), ::testing::Not(::testing::Contains("help/firsttime.wav")))
        << "said once, on the first run";
}

TEST(PlayerName, AfterTheNameANewPlayerHearsOnceHowToGetHelpAndSkipTheMusicAndErasingSoundsUnlikeTyping) {
    SimGame game;
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "username", "nono");
    // The backspaces edit the typed text: Anx loses x to give An, y makes Any, two backspaces
    // leave A, and nn gives Ann. Each of the three backspaces plays the erase cue.
    game.sim.dialogs.answer("Anx\by\b\bnn");
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(game.form->userid, "Ann");
    EXPECT_THAT(game.played(), ElementsAre("spost/pen.wav", "cues/erase.wav", "cues/erase.wav", "cues/erase.wav",
                                           "help/firsttime.wav", "help/skipmusic.wav", "intro.mp3", "menu/menu.wav",
                                           "menu/mainintro.wav", "menu/main1.wav"));
    // The intro starts two prompt lengths after the clock's start, so neither help sentence was
    // cut short.
    EXPECT_EQ(firstPlayAt(game, "intro.mp3"), 2 * FixtureProgram::PromptMs) << "the sentences are heard to their end";
}

TEST(BackgroundVolume, IsReadAtStartAndCorrectedWhenFirstApplied) {
    // Each case is the stored text, the value after loading, and the value after applying. 500
    // loads as 500 but is cut to 0, -20000 is raised to -10000, unreadable or empty text gives 0,
    // and 99999999999 saturates to INT32_MAX on load before being cut to 0.
    const std::tuple<const char*, int32_t, int32_t> cases[] = {
        {"-2400", -2400, -2400}, {"500", 500, 0}, {"-20000", -20000, -10000},
        {"loud", 0, 0},          {"", 0, 0},      {"99999999999", INT32_MAX, 0},
    };
    for (const auto& [stored, loaded, applied] : cases) {
        SimGame game;
        MainForm& form = game.formWithoutStartUp();
        game.sim.settings.write("Quillmoor, QM", "Tinselor", "bvol", stored);
        form.loadBackgroundVolume();
        EXPECT_EQ(form.sounds.bvol, loaded) << stored;
        form.applyBackgroundVolume();
        EXPECT_EQ(form.sounds.bvol, applied) << stored;
        // Applying writes the corrected value back, so the store holds its decimal text
        // afterwards.
        EXPECT_EQ(game.sim.settings.read("Quillmoor, QM", "Tinselor", "bvol", ""), std::to_string(applied));
    }
}

}  // namespace
}  // namespace tinselor::testing
