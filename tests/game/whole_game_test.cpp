/*
 * Plays whole games end to end on SimGame. Menu choices are pump cues tied to sounds being played,
 * and a Player bot plays the field through a 10 ms timer. onPlay hooks take snapshots of the form
 * when certain sounds start. The tests check the win ending and its timing, all ten level
 * completions, the score table in memory and on disk, cheats.txt, the warning when the disk is
 * full, and that a game ended after the superweapon leaves nothing behind for the next game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "scores/local_score_table.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

// A quick player who hears the field through the form and answers with keys, one every 10 ms:
// the sleigh first, otherwise the gift nearest the ground.
class Player {
public:
    // The timer comes from the game's own pump, so it ticks on the simulated clock. Player owns
    // the timer, and the handler captures this.
    explicit Player(SimGame& game) : game_(game), timer_(game.sim.pump.createTimer()) {
        timer_->setInterval(10);
        timer_->setHandler([this] { act(); });
        timer_->setEnabled(true);
    }

private:
    // Does nothing until a form exists and play is in Place::Game. A square of slotKind 5 is
    // chosen as soon as it is found. Otherwise the active square with the lowest sound frequency
    // wins, and a tie keeps the lower square because the comparison is strict. Each tick sends one
    // key: a step towards the target, or Space or the whip once loc is on it.
    void act() {
        const MainForm* form = game_.form.get();
        if (!form || form->place() != Place::Game) return;
        int32_t target = 0;
        int32_t lowest = 0;
        for (int32_t s = 1; s <= 30; ++s) {
            if (!form->field.slotActive[s]) continue;
            if (form->field.slotKind[s] == 5) {
                target = s;
                break;
            }
            const int32_t rate = form->sounds.slotSound[s]->GetFrequency();
            if (!target || rate < lowest) {
                target = s;
                lowest = rate;
            }
        }
        if (!target) return;
        if (target < form->field.loc) {
            tap(vk::Left, 0);
        } else if (target > form->field.loc) {
            tap(vk::Right, 0);
        } else if (form->field.slotKind[target] == 5) {
            tap(vk::Space, 0);
        } else {
            tap(vk::Control, shiftbit::Ctrl);
        }
    }
    // Key down and key up land on the same millisecond, so each action is a single press with no
    // held-key repeat.
    void tap(int16_t code, int16_t shift) {
        const int64_t now = game_.sim.clock.nowMs();
        game_.sim.pump.keyDownAt(now, code, shift);
        game_.sim.pump.keyUpAt(now, code, shift);
    }

    SimGame& game_;
    std::unique_ptr<Timer> timer_;
};

// Time of the first play of exactly this name, or -1 if it never played.
int64_t playedAt(const SimGame& game, const std::string& name) {
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == sim::AudioEvent::Op::Play && e.name == name) return e.atMs;
    }
    return -1;
}

TEST(WholeGame, AGamePlayedToTheEndIsWonOnEitherDifficultyWithMusicReportTableAndSecrets) {
    for (int32_t diflev : {1, 2}) {
        SimGame game;
        Player player(game);
        game.sim.pump.whenPlays("menu/main1.wav", vk::Return);
        if (diflev == 2) game.sim.pump.whenPlays("menu/dif1.wav", vk::Down);
        game.sim.pump.whenPlays(diflev == 1 ? "menu/dif1.wav" : "menu/dif2.wav", vk::Return);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        int32_t caughtInAll = 0, caughtInTheLast = 0;
        // The counters are read when the final report starts, before anything after it can change
        // them.
        game.sim.audio.onPlay([&](const std::string& name) {
            if (name != "info/yts.wav") return;
            caughtInAll = game.form->field.tcgifts;
            caughtInTheLast = game.form->field.cgifts;
        });
        EXPECT_EQ(game.run(), 0);

        const MainForm& form = *game.form;
        const auto heard = game.played();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "endings/lose.mp3"), 0) << diflev;
        const auto ending = game.playedFrom("endings/win.mp3");
        ASSERT_GE(ending.size(), 2u) << diflev;
        EXPECT_EQ(ending[1], "info/yts.wav");
        // Event names are matched exactly, and the music is logged under the sounds folder path,
        // so playedAt needs the full name here, unlike playedFrom.
        const std::string win = game.sounds() + "/endings/win.mp3";
        EXPECT_EQ(playedAt(game, "info/yts.wav") - playedAt(game, win), FixtureProgram::WinMs);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "lcom.wav"), 10);
        EXPECT_EQ(form.field.level, 10);
        // The level targets add up to 250 caught gifts across the ten levels.
        EXPECT_EQ(caughtInAll, 20 + 22 + 22 + 24 + 24 + 26 + 26 + 28 + 28 + 30);
        EXPECT_EQ(caughtInTheLast, 30) << "the last level's own count stays for the final report";

        ASSERT_GT(form.field.score, 0);
        const ScoreEntry expected{"Tester", form.field.score, DateTime{2026, 12, 24, 18, 30, 0}};
        EXPECT_EQ(form.scoreBook.localScores.entries[0], expected);
        EXPECT_TRUE(game.fileExists("data/hs.tsl"));
        // cheats.txt is written, and chw.wav spoken once, only for a final score of at least 1000
        // at diflev 1 or 1500 at diflev 2.
        const bool earned = form.field.score >= (diflev == 1 ? 1000 : 1500);
        EXPECT_EQ(game.fileExists("cheats.txt"), earned) << form.field.score;
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "info/chw.wav"), earned ? 1 : 0);
        EXPECT_EQ(heard.back(), "menu/mainintro.wav");
    }
}

// The table as it lies in the data folder, read as the game reads it.
LocalScoreTable savedTable(const SimGame& game) {
    LocalScoreTable table;
    std::string problem;
    EXPECT_EQ(table.load(game.sim.files, game.dataFile("hs.tsl"), problem), LoadOutcome::Loaded) << problem;
    return table;
}

// The disk is full from the start. For roomBeforeTheExit it gets room again once hsn.wav plays.
// The notice is heard exactly once either way. The new score stays first in memory with the
// earlier entry second. The file on disk is either rewritten on the way out or left as it was
// before the game.
TEST(WholeGame, ATableThatCannotBeSavedAfterAGameIsToldAndKeepsTheOldFileAndTheNewScore) {
    for (bool roomBeforeTheExit : {false, true}) {
        SimGame game;
        Player player(game);
        game.sim.settings.write("Quillmoor, QM", "Tinselor", "version", "1.22");
        game.writeFile("cheats.txt", "earned before\r\n");
        LocalScoreTable before;
        before.reset();
        before.insert({"Earlier", 7, {2025, 1, 2, 3, 4, 5}});
        std::string error;
        // Writes a file holding one earlier entry of 7 points while there is still room, so there
        // is an old file to compare against.
        ASSERT_TRUE(before.save(game.sim.files, game.dataFile("hs.tsl"), error)) << error;

        game.sim.files.setFull(true);
        game.sim.pump.whenPlays("menu/main1.wav", vk::Return);
        game.sim.pump.whenPlays("menu/dif1.wav", vk::Return);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        game.sim.audio.onPlay([&](const std::string& name) {
            if (name == "info/hsn.wav" && roomBeforeTheExit) game.sim.files.setFull(false);
        });
        EXPECT_EQ(game.run(), 0) << roomBeforeTheExit;

        const MainForm& form = *game.form;
        // More than 7 points puts the new entry above the earlier one in the table.
        ASSERT_GT(form.field.score, 7);
        const auto afterTheReport = game.playedFrom("info/yts.wav");
        EXPECT_EQ(std::count(afterTheReport.begin(), afterTheReport.end(), "info/hsn.wav"), 1) << roomBeforeTheExit;
        EXPECT_EQ(form.scoreBook.localScores.entries[0].points, form.field.score)
            << "the new score stays in the table in memory";
        EXPECT_EQ(form.scoreBook.localScores.entries[1].name, "Earlier");

        const LocalScoreTable onDisk = savedTable(game);
        if (roomBeforeTheExit) {
            EXPECT_EQ(onDisk.entries, form.scoreBook.localScores.entries) << "saved whole on the way out";
        } else {
            EXPECT_EQ(onDisk.entries, before.entries) << "the old file is left as it was";
        }
        // The warning must give both the failed save and the full-disk reason.
        EXPECT_THAT(game.sim.diagnostics.warnings,
                    Contains(AllOf(HasSubstr("local score table could not be saved"), HasSubstr("No space left"))));
    }
}

// What the player would hear asked about the game at one moment.
struct Snapshot {
    int32_t score, cgifts, bgifts, tcgifts, tbgifts, loc, level, giftsFalling;
    bool sleighOut, scoreClosed, anySlotActive;
};

// anySlotActive is true if any slotActive entry is set, including entries that lie outside squares
// 1 to 30.
Snapshot snapshot(const MainForm& form) {
    const bool active =
        std::any_of(form.field.slotActive.begin(), form.field.slotActive.end(), [](bool a) { return a; });
    return {form.field.score,
            form.field.cgifts,
            form.field.bgifts,
            form.field.tcgifts,
            form.field.tbgifts,
            form.field.loc,
            form.field.level,
            form.field.giftsFalling,
            form.field.sleighOut,
            form.scoreBook.lastScoreClosed(),
            active};
}

// The cues run in order. First the speaker test with Delete, since cheats.txt exists. Then an easy
// game: after the first hit the player walks off, and after the next step Alt sets off the
// superweapon. Escape and Return end the game, and Space cuts the lose music. Last, a hard game
// starts and the window closes at its level announcement.
TEST(WholeGame, AGameEndedAfterTheSuperweaponScoresNothingAndTheNextGameStartsClean) {
    SimGame game;
    Player player(game);
    game.writeFile("cheats.txt", "earned before\r\n");
    auto& pump = game.sim.pump;
    pump.whenPlays("menu/main1.wav", vk::Down);
    pump.whenPlays("menu/main2.wav", vk::Return);
    pump.whenPlays("menu/testspeak.wav", vk::Delete, 0, 300);
    pump.whenPlays("menu/main1.wav", vk::Return);
    pump.whenPlays("menu/dif1.wav", vk::Return);
    pump.whenPlays("whiphit.wav", vk::Right, 0, 50);  // walk off, so the game is still under way
    pump.whenPlays("steps/1.wav", vk::Alt, shiftbit::Alt, 50);
    pump.whenPlays("chtweap.wav", vk::Escape, 0, 100);
    pump.whenPlays("info/ars.wav", vk::Return, 0, 100);
    pump.whenPlays(game.sounds() + "/endings/lose.mp3", vk::Space, 0, 500);
    pump.whenPlays("menu/main1.wav", vk::Return);
    pump.whenPlays("menu/dif1.wav", vk::Down);
    pump.whenPlays("menu/dif2.wav", vk::Return);
    pump.whenPlaysCloseWindow("info/lvl.wav");

    std::vector<Snapshot> atMenuMusic, atLevelAnnouncement;
    game.sim.audio.onPlay([&](const std::string& name) {
        if (name == "menu/menu.wav") atMenuMusic.push_back(snapshot(*game.form));
        if (name == "info/lvl.wav") atLevelAnnouncement.push_back(snapshot(*game.form));
    });
    EXPECT_EQ(game.run(), 0);
    // No cue is left over, so every step of the script really happened in the order written.
    EXPECT_EQ(pump.cuesLeft(), 0u);

    ASSERT_EQ(atMenuMusic.size(), 2u);
    // The second start of the menu music is the return after the ended game.
    const Snapshot& ended = atMenuMusic[1];
    EXPECT_EQ(ended.score, 0);
    EXPECT_TRUE(ended.scoreClosed);
    EXPECT_FALSE(game.form->game.superweaponUsed);
    EXPECT_EQ(game.form->scoreBook.localScores.entries[0].points, 0) << "nothing entered the table";
    // The secrets file is not rewritten, even though the game was played with secrets on.
    EXPECT_EQ(game.readFile("cheats.txt"), "earned before\r\n");
    const auto ending = game.playedFrom("endings/lose.mp3");
    ASSERT_GE(ending.size(), 2u);
    EXPECT_EQ(ending[1], "info/yts.wav") << "Space cut the music and the report followed at once";

    ASSERT_EQ(atLevelAnnouncement.size(), 2u);
    // The second level announcement belongs to the new hard game. Every counter is back at its
    // start, with loc 15 and level 1.
    const Snapshot& fresh = atLevelAnnouncement[1];
    EXPECT_EQ(fresh.score, 0);
    EXPECT_EQ(fresh.cgifts + fresh.bgifts + fresh.tcgifts + fresh.tbgifts, 0);
    EXPECT_EQ(fresh.loc, 15);
    EXPECT_EQ(fresh.level, 1);
    EXPECT_EQ(fresh.giftsFalling, 0);
    EXPECT_FALSE(fresh.sleighOut);
    EXPECT_FALSE(fresh.anySlotActive);
    EXPECT_EQ(game.form->field.diflev, 2);
}

}  // namespace
}  // namespace tinselor::testing
