/*
 * Tests the secrets reward and the features it opens. awardSecrets writes a fixed text file and
 * plays one sound when the final score reaches the difficulty's threshold, and does not rewrite or
 * announce again once the file exists. On a full disk it logs a warning and plays a different
 * sound instead, so the secrets can still be earned later. A full game run moves an old secrets
 * file from beside the program into the data folder. With secretsOn, Alt fires the superweapon,
 * and Shift on the hidden bonus square pays out once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/number_words.h"
#include "game/game_rig.h"
#include "game/game_table.h"
#include "platform/keys.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The written file must match this text byte for byte, CRLF line ends included.
const char* const SecretsText =
    "Tinselor secrets!\r\n"
    "To activate bonus functions, test your speakers, and while the sound is playing, press the delete key.\r\n"
    "Superweapon:\r\n"
    "To use the superweapon: While you are in the game, you can press alt to fire the superweapon. This will clear the "
    "screen of all visible gifts, and santa as well. It will also give you the points, but it will make it impossible "
    "to post your score.\r\n"
    "Point bonus! Somewhere on the board, a random point bonus has been placed. If you are on a square that you think "
    "has the bonus on it, you can press shift to check. If you're right, you will get a point bonus of up to 75 "
    "points!\r\n";

TEST(Secrets, AreEarnedOnceByAFinalScoreOfAThousandOnEasyOrFifteenHundredOnHard) {
    struct Case {
        int32_t diflev, score;
        bool earned;
    };
    // Each difficulty is tried one point below and exactly at its threshold, 999 and 1000 on easy,
    // 1499 and 1500 on hard, so reaching the threshold is enough.
    for (const Case& c : {Case{1, 999, false}, Case{1, 1000, true}, Case{2, 1499, false}, Case{2, 1500, true}}) {
        GameRig rig(c.diflev);
        SimGame& game = rig.world;
        rig.field.score = c.score;
        rig.game.awardSecrets();
        EXPECT_EQ(game.fileExists("cheats.txt"), c.earned) << c.diflev << " " << c.score;
        EXPECT_EQ(game.played(), c.earned ? std::vector<std::string>{"info/chw.wav"} : std::vector<std::string>{});
        if (!c.earned) continue;
        EXPECT_EQ(game.readFile("cheats.txt"), SecretsText);

        // The file is replaced and the award is run again with a higher score: the file is neither
        // rewritten nor announced a second time, and played() still holds one sound.
        game.writeFile("cheats.txt", "kept as it is");
        rig.field.score = 5000;
        rig.game.awardSecrets();
        EXPECT_EQ(game.readFile("cheats.txt"), "kept as it is");
        EXPECT_EQ(game.played().size(), 1u);
    }
}

// A game once kept beside its program, now run where its folder is not the player's: the secrets
// earned then follow the player to their data folder, once, and a file already there wins.
TEST(Secrets, SecretsBesideTheProgramMoveToThePlayersFolderOnce) {
    struct Case {
        const char* what;
        const char* alreadyInDataFolder;  // nullptr: none
        bool diskFull;
        const char* expectedInDataFolder;
        bool besideKept;
    };
    const Case cases[] = {
        {"moved", nullptr, false, "earned long ago", false},
        {"a file in the data folder wins", "earned here", false, "earned here", true},
        {"kept where it was when it cannot be written", nullptr, true, nullptr, true},
    };
    for (const Case& c : cases) {
        SimGame game;
        // The secrets path points into a data folder under the game directory, while the old file
        // is written beside the program.
        game.sim.platform().paths.secretsFile = game.dir() + "/data/cheats.txt";
        game.writeFile("cheats.txt", "earned long ago");
        if (c.alreadyInDataFolder) game.writeFile("data/cheats.txt", c.alreadyInDataFolder);
        // A full disk makes the move fail, so the old file must stay where it is and a warning
        // must be logged.
        game.sim.files.setFull(c.diskFull);
        // Closing the window when the main menu sound plays ends the run, so the move has to
        // happen before the menu is reached.
        game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
        game.run();

        // When the data folder already has a file, that file is kept as it is, and the one beside
        // the program stays too.
        EXPECT_EQ(game.fileExists("data/cheats.txt"), c.expectedInDataFolder != nullptr) << c.what;
        if (c.expectedInDataFolder) {
            EXPECT_EQ(game.readFile("data/cheats.txt"), c.expectedInDataFolder) << c.what;
        }
        EXPECT_EQ(game.fileExists("cheats.txt"), c.besideKept) << c.what;
        if (c.diskFull) {
            EXPECT_THAT(game.sim.diagnostics.warnings, Contains(HasSubstr("secrets could not be moved"))) << c.what;
        }
    }
}

TEST(Secrets, AFileThatCannotBeWrittenIsToldInsteadOfAnnounced) {
    GameRig rig(1);
    SimGame& game = rig.world;
    game.sim.files.setFull(true);
    rig.field.score = 2000;
    rig.game.awardSecrets();
    // The warning must name the file and carry the system's error text; only the failure sound
    // plays, and no file is left behind.
    EXPECT_THAT(game.sim.diagnostics.warnings,
                ElementsAre(AllOf(HasSubstr("secrets file could not be written"), HasSubstr("cheats.txt"),
                                  HasSubstr("No space left on device"))));
    EXPECT_FALSE(game.fileExists("cheats.txt"));
    EXPECT_THAT(game.played(), ElementsAre("info/csn.wav"));

    // Earned again once there is room, and only then announced.
    game.sim.files.setFull(false);
    // A second call writes the file once there is room, so a failed write does not count as
    // earned.
    rig.game.awardSecrets();
    EXPECT_EQ(game.readFile("cheats.txt"), SecretsText);
    EXPECT_THAT(game.played(), ElementsAre("info/csn.wav", "info/chw.wav"));
}

// The Alt key is sent with the Alt shift bit set, as a real Alt press would be.
void fireSuperweapon(GameTable& table) { table.press(vk::Alt, shiftbit::Alt); }

TEST(Superweapon, SweepsTheFieldScoringEveryGiftAndTheSleigh) {
    GameTable table(2);
    table.form.game.secretsOn = true;
    table.form.field.numOfGifts = 3;
    table.runUntil([&] { return table.form.field.giftsFalling == 3; });
    table.launchSleighNow();
    fireSuperweapon(table);
    EXPECT_THAT(table.values(Op::Play, "chtweap.wav"), ElementsAre(0));
    // On hard a gift is worth 8 and the sleigh 20, so three gifts and the sleigh give 3 * 8 + 20 =
    // 44.
    EXPECT_EQ(table.form.field.score, 3 * 8 + 20);
    EXPECT_EQ(table.form.field.cgifts, 3);
    EXPECT_THAT(table.activeSquares(), IsEmpty());
    EXPECT_FALSE(table.form.field.sleighOut);
    EXPECT_TRUE(table.form.game.superweaponUsed);
}

TEST(Superweapon, CompletesTheLevelPartWayThroughTheFieldAndTheRestScoresNothing) {
    GameTable table(1);
    table.form.game.secretsOn = true;
    table.form.field.numOfGifts = 3;
    table.runUntil([&] { return table.form.field.giftsFalling == 3; });
    // With 18 of level one's 20 caught, the second swept gift completes the level: 2 gifts at 5
    // points give 10, and the third scores nothing. Level 2 then starts with cgifts at 0, and
    // tcgifts holds 20.
    table.form.field.cgifts = 18;
    fireSuperweapon(table);
    EXPECT_EQ(table.form.field.score, 10);
    EXPECT_EQ(table.form.field.level, 2);
    EXPECT_EQ(table.form.field.tcgifts, 20);
    EXPECT_EQ(table.form.field.cgifts, 0);
    EXPECT_THAT(table.activeSquares(), IsEmpty());
    EXPECT_EQ(table.form.place(), Place::Game);
}

TEST(PointBonus, PaysOnceOnItsSquareForShiftAlone) {
    GameTable table(1);
    EXPECT_EQ(table.form.field.bonusSquare, 0) << "no bonus while the secrets are off";
    table.form.game.secretsOn = true;
    // startGame is run again after secretsOn is set, because the bonus square is only placed while
    // the secrets are on; it must fall between 1 and 30.
    table.form.game.startGame();
    const int32_t square = table.form.field.bonusSquare;
    ASSERT_GE(square, 1);
    ASSERT_LE(square, 30);
    // Two presses must not pay: Shift on a neighbouring square (square 2 when the bonus is on
    // square 1), and Shift with Ctrl held on the right square.
    table.form.field.loc = square == 1 ? 2 : square - 1;
    table.press(vk::Shift, shiftbit::Shift);
    table.form.field.loc = square;
    table.press(vk::Shift, shiftbit::Shift | shiftbit::Ctrl);
    EXPECT_THAT(table.values(Op::Play, "pbonus.wav"), IsEmpty());

    table.form.field.score = 100;
    table.press(vk::Shift, shiftbit::Shift);
    const int32_t bonus = table.form.field.score - 100;
    EXPECT_GE(bonus, 1);
    EXPECT_LE(bonus, 75);
    std::vector<std::string> expected{"pbonus.wav", "info/pbonus.wav"};
    // The bonus amount is spoken with numberWordFiles' words between the two bonus sounds and the
    // points word.
    for (const std::string& word : numberWordFiles(bonus)) expected.push_back("numbers/" + word);
    expected.push_back("info/pts.wav");
    auto heard = table.game.playedFrom("pbonus.wav");
    // Sounds of the still-falling gifts play among the words, so names under gifts/ are dropped
    // before the comparison.
    heard.erase(
        std::remove_if(heard.begin(), heard.end(), [](const std::string& n) { return n.rfind("gifts/", 0) == 0; }),
        heard.end());
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(table.form.field.bonusTaken);
    EXPECT_EQ(table.form.place(), Place::Game);

    // A second Shift on the same square adds nothing and plays no second bonus sound, because
    // bonusTaken is now set.
    table.press(vk::Shift, shiftbit::Shift);
    EXPECT_EQ(table.form.field.score, 100 + bonus);
    EXPECT_EQ(table.values(Op::Play, "pbonus.wav").size(), 1u);
}

}  // namespace
}  // namespace tinselor::testing
