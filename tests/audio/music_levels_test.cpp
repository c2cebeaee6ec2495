/*
 * Checks that the title song and the win and lose songs get the sum of the game music level and
 * the master volume, clamped at -10000. The check reads the volume the simulated audio recorded
 * just before each song played.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_table.h"
#include "platform/program_exit.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;

// The level the song was last given before it played, as the mixer's voice would take it.
int64_t levelOf(const SimGame& game, const std::string& song) {
    // The events are walked in order, keeping the last SetVolume for the path and returning it at
    // the first Play, so later changes are ignored. The 1 returned on failure is a level no case
    // expects.
    const std::string path = game.sounds() + "/" + song;
    int64_t level = 0;
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == Op::SetVolume && e.name == path) level = e.value;
        if (e.op == Op::Play && e.name == path) return level;
    }
    ADD_FAILURE() << song << " never played";
    return 1;
}

struct MusicCase {
    const char* bvol;
    const char* master;
    int64_t heard;
};

// Levels add: -2000 and -1000 give -3000, while -9000 and -2000 would be -11000 and clamp to
// -10000.
const MusicCase musicCases[] = {
    {"-2000", "0", -2000},
    {"-2000", "-1000", -3000},
    {"0", "-600", -600},
    {"-9000", "-2000", -10000},
};

TEST(MusicLevels, TheTitleSongFollowsTheGameMusicAndTheMasterVolume) {
    for (const MusicCase& c : musicCases) {
        SimGame game;
        // The levels are stored as settings text, so they pass through the same reading as at
        // start-up.
        game.sim.settings.write("Quillmoor, QM", "Tinselor", "bvol", c.bvol);
        game.sim.settings.write("Quillmoor, QM", "Tinselor", "mastervol", c.master);
        // Closing the window when the first main menu prompt plays ends the run after the intro,
        // with status 0.
        game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
        EXPECT_EQ(game.run(), 0);
        EXPECT_EQ(levelOf(game, "intro.mp3"), c.heard) << c.bvol << " " << c.master;
    }
}

TEST(MusicLevels, TheWinningAndLosingSongsFollowThemToo) {
    for (const bool won : {true, false}) {
        for (const MusicCase& c : musicCases) {
            GameTable table(1);
            // Here the levels are set on the form and applied directly, as start-up would apply
            // them after reading the settings.
            table.form.sounds.bvol = parseSettingNumber(c.bvol);
            table.form.options.masterVolume = parseSettingNumber(c.master);
            applyPlayerOptions(table.form.options, table.form.soundEngine(), table.game.sim.speech);
            table.game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
            // Closing the window when the menu intro prompt plays makes endGame end by throwing
            // ProgramExit.
            EXPECT_THROW(table.form.game.endGame(won), ProgramExit);
            EXPECT_EQ(levelOf(table.game, won ? "endings/win.mp3" : "endings/lose.mp3"), c.heard)
                << won << " " << c.bvol << " " << c.master;
        }
    }
}

}  // namespace
}  // namespace tinselor::testing
