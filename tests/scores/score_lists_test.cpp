/*
 * Drives the game through SimGame to check the two score lists: the local table opened from main
 * menu entry 3, and the online boards from entry 4, chosen by a difficulty item. Keys are
 * scheduled on the simulated clock or bound to sounds. Each test compares the spoken lines and
 * played sounds with what the list should produce. Board contents come from files written before
 * the run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/speech_wait.h"
#include "scores/local_score_table.h"
#include "scores/online_game.h"
#include "scores/score_list.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Long after any list has opened and spoken its help, keys come one a second.
constexpr int64_t FirstKeyAt = 20'000;

// Keys are spaced 1000 ms apart starting at FirstKeyAt, so {Down, Return} lands at 20000 and 21000
// ms.
void pressInTurn(SimGame& game, const std::vector<int16_t>& keys) {
    int64_t at = FirstKeyAt;
    for (int16_t key : keys) {
        game.sim.pump.pressAt(at, key);
        at += 1000;
    }
}

// For example, line(2, "500") is "position 2. 500 points.", and an online item such as "Bob , with
// 300" is placed whole before " points.".
std::string line(int position, const std::string& item) {
    return "position " + std::to_string(position) + ". " + item + " points.";
}

// Stores the settings version 1.22, which equals kScoreFilesVersion and which migrationStep maps
// to Nothing whether or not the settings are read whole.
void keepScoreFiles(SimGame& game) { game.sim.settings.write("Quillmoor, QM", "Tinselor", "version", "1.22"); }

// Writes both boards in the cached format: one quoted line ending in CRLF, entries split by | and
// each name split from its points by a comma. Each board is padded to ten entries with nobody,0.
// Board item 1 reads the hse file and item 2 the hsi file.
void cacheBoards(SimGame& game) {
    keepScoreFiles(game);
    std::string easy = "Ann,500|Bob,300";
    std::string hard = "Dee,900";
    for (int i = 0; i < 8; ++i) easy += "|nobody,0";
    for (int i = 0; i < 9; ++i) hard += "|nobody,0";
    game.writeFile("data/hse.tsl", "\"" + easy + "\"\r\n");
    game.writeFile("data/hsi.tsl", "\"" + hard + "\"\r\n");
}

TEST(LocalScores, TheArrowsHomeAndEndMoveThroughTenPositionsWithoutWrapping) {
    struct Case {
        const char* what;
        std::vector<int16_t> keys;
        std::vector<int> positions;  // spoken after position 1
    };
    // With no table saved, every score reads 0. Moves stop at positions 1 and 10, a key with no
    // move speaks the current line again, and Return leaves without speaking.
    const Case cases[] = {
        {"down and right", {vk::Down, vk::Right, vk::Down}, {2, 3, 4}},
        {"up and left at the top", {vk::Up, vk::Left}, {1, 1}},
        {"end, then down", {vk::End, vk::Down, vk::Right}, {10, 10, 10}},
        {"home after moving", {vk::Down, vk::Down, vk::Home, vk::Up}, {2, 3, 1, 1}},
        {"other keys say the line again", {vk::Down, vk::A, vk::Space, vk::PageDown}, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SimGame game;
        chooseMainEntry(game, 3);
        std::vector<int16_t> keys = c.keys;
        keys.push_back(vk::Return);
        pressInTurn(game, keys);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        EXPECT_EQ(game.run(), 0) << c.what;

        // On opening, the help and position 1 come first, and then each key adds exactly one line.
        std::vector<std::string> expected{kScoreListHelp, line(1, "0")};
        for (int position : c.positions) expected.push_back(line(position, "0"));
        EXPECT_THAT(game.sim.speech.spoken(), ElementsAreArray(expected)) << c.what;
    }
}

// Only points are spoken, so the names Alice and Bob never reach the speech. Leaving returns to
// the main menu at its first item, and the menu music, already started once, is not started again.
TEST(LocalScores, SpeakEveryScoreButNoNameAndEnterGoesBackToTheMainMenu) {
    SimGame game;
    keepScoreFiles(game);
    LocalScoreTable table;
    table.reset();
    table.insert({"Alice", 900, {2026, 12, 1, 10, 0, 0}});
    table.insert({"Bob", 500, {2026, 12, 2, 10, 0, 0}});
    std::string error;
    ASSERT_TRUE(table.save(game.sim.files, game.dataFile("hs.tsl"), error)) << error;
    chooseMainEntry(game, 3);
    pressInTurn(game, {vk::Down, vk::Down, vk::Return});
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);

    EXPECT_THAT(game.sim.speech.spoken(), ElementsAre(kScoreListHelp, line(1, "900"), line(2, "500"), line(3, "0")));
    EXPECT_FALSE(game.sim.speech.speaking()) << "the list falls silent when left";
    EXPECT_THAT(game.playedFrom("menu/main3.wav"),
                ElementsAre("menu/main3.wav", "menu/mainintro.wav", "menu/main1.wav"));
    const auto heard = game.played();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "menu/menu.wav"), 1) << "the music goes on";
}

TEST(ScoreLists, F1SpeaksTheKeysOfTheListAndTheNextKeyGoesOnFromTheSamePlace) {
    for (int entry : {3, 4}) {
        SimGame game;
        cacheBoards(game);
        chooseMainEntry(game, entry);
        // Entry 4 first asks for a board, and Return at the first difficulty item opens the easy
        // board.
        if (entry == 4) game.sim.pump.whenPlays("menu/dif1.wav", vk::Return);
        pressInTurn(game, {vk::Down, vk::F1, vk::Down, vk::Return});
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        EXPECT_EQ(game.run(), 0);
        // There are five lines in all: the help, positions 1 and 2, the keys spoken by F1, and
        // then position 3. So F1 neither moved the position nor reset it.
        const std::string help = scoreListKeys(entry == 4);
        const auto spoken = game.sim.speech.spoken();
        ASSERT_EQ(spoken.size(), 5u) << entry;
        EXPECT_EQ(spoken[3], help);
        EXPECT_THAT(spoken[4], ::testing::StartsWith("position 3.")) << entry;
        EXPECT_EQ(help.find("Space") != std::string::npos, entry == 4) << "only an online board spells names";
    }
}

TEST(LocalScores, AKeyDuringTheHelpIsTakenOnceItEnds) {
    SimGame game;
    chooseMainEntry(game, 3);
    // The list opens at 2300 ms and its help takes more than four seconds.
    game.sim.pump.pressAt(3300, vk::End);
    pressInTurn(game, {vk::Return});
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    game.run();
    ASSERT_GT(sim::ScriptedSpeech::durationMs(kScoreListHelp), 4000);
    // The End pressed during the help is held until the help ends and then replaces the opening
    // line, so position 1 is never spoken.
    EXPECT_THAT(game.sim.speech.spoken(), ElementsAre(kScoreListHelp, line(10, "0")));
}

TEST(LocalScores, AVoiceThatNeverEndsHoldsTheListOnlyForTheHelpsTimeLimit) {
    SimGame game;
    game.sim.speech.neverEndFromNowOn();
    chooseMainEntry(game, 3);
    // The list opens at 2300 ms; both keys come while the help is still unfinished, so only the
    // last is taken, once the limit has run out.
    const int64_t limitEndsAt = 2300 + speechTimeLimitMs(kScoreListHelp);
    game.sim.pump.pressAt(3300, vk::End);
    // This key arrives 500 ms before the limit, still inside the help, and displaces the End
    // pressed earlier. From position 1, it gives position 2.
    game.sim.pump.pressAt(limitEndsAt - 500, vk::Down);
    game.sim.pump.pressAt(limitEndsAt + 1000, vk::Return);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_THAT(game.sim.speech.spoken(), ElementsAre(kScoreListHelp, line(2, "0")));
}

TEST(OnlineBoards, AVoiceThatNeverEndsSpellsANameOneTimeLimitALetter) {
    SimGame game;
    cacheBoards(game);
    game.sim.speech.neverEndFromNowOn();
    chooseMainEntry(game, 4);
    game.sim.pump.whenPlays("menu/dif1.wav", vk::Return);
    // Long after the help's limit, Space spells "Ann": a key during the second letter stops it.
    const int64_t spellingAt = 60'000;
    game.sim.pump.pressAt(spellingAt, vk::Space);
    // Each letter is held for speechTimeLimitMs("A"), so this Return, 100 ms past that limit,
    // lands in the second letter. Spelling stops after "n" and the list closes.
    game.sim.pump.pressAt(spellingAt + speechTimeLimitMs("A") + 100, vk::Return);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_THAT(game.sim.speech.spoken(), ElementsAre(kScoreListHelp, line(1, "Ann , with 500"), "A", "n"));
}

// Item 1 opens the easy board with kScoreListHelp, and item 2 opens the hard board with
// kHardBoardHelp. Space spells the name at the current position, up to its first comma and
// including the trailing blank, and then the line is spoken again. No request goes out, because
// both boards come from the cached files.
TEST(OnlineBoards, EachBoardIsReadWithItsOwnHelpAndSpaceSpellsTheName) {
    struct Case {
        int item;
        const char* help;
        std::vector<std::string> spoken;
    };
    const Case cases[] = {
        {1,
         kScoreListHelp,
         {kScoreListHelp, line(1, "Ann , with 500"), line(2, "Bob , with 300"), "B", "o", "b", " ",
          line(2, "Bob , with 300")}},
        {2,
         kHardBoardHelp,
         {kHardBoardHelp, line(1, "Dee , with 900"), line(2, "nobody , with 0"), "n", "o", "b", "o", "d", "y", " ",
          line(2, "nobody , with 0")}},
    };
    for (const Case& c : cases) {
        SimGame game;
        cacheBoards(game);
        chooseMainEntry(game, 4);
        // For item 2, Down on the first difficulty item moves to the second before Return opens
        // it.
        if (c.item == 2) game.sim.pump.whenPlays("menu/dif1.wav", vk::Down);
        game.sim.pump.whenPlays("menu/dif" + std::to_string(c.item) + ".wav", vk::Return);
        pressInTurn(game, {vk::Down, vk::Space, vk::Return});
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        EXPECT_EQ(game.run(), 0) << c.item;
        EXPECT_THAT(game.sim.speech.spoken(), ElementsAreArray(c.spoken)) << c.item;
        EXPECT_THAT(requestedUrls(game), ::testing::IsEmpty());
    }
}

TEST(OnlineBoards, AKeyPressedWhileANameIsSpeltStopsTheSpellingAndIsTakenAtOnce) {
    // The name is 5000 letters long, so the spelling cannot finish first. Return stops it and
    // leaves with nothing more spoken. Down stops it and speaks position 2 at once, and a later
    // Return leaves.
    const std::pair<int16_t, std::vector<std::string>> cases[] = {
        {vk::Return, {}},
        {vk::Down, {line(2, "b , with 2")}},
    };
    for (const auto& [key, after] : cases) {
        SimGame game;
        keepScoreFiles(game);
        game.writeFile("data/hse.tsl", "\"" + std::string(5000, 'a') + ",1|b,2\"\r\n");
        game.writeFile("data/hsi.tsl", "\"c,3\"\r\n");
        chooseMainEntry(game, 4);
        game.sim.pump.whenPlays("menu/dif1.wav", vk::Return);
        game.sim.pump.pressAt(FirstKeyAt, vk::Space);
        // Each letter takes 140 ms: this comes during the third.
        game.sim.pump.pressAt(FirstKeyAt + 300, key);
        if (key != vk::Return) game.sim.pump.pressAt(FirstKeyAt + 2000, vk::Return);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        EXPECT_EQ(game.run(), 0);
        std::vector<std::string> expected{kScoreListHelp, line(1, std::string(5000, 'a') + " , with 1"), "a", "a", "a"};
        expected.insert(expected.end(), after.begin(), after.end());
        EXPECT_THAT(game.sim.speech.spoken(), ElementsAreArray(expected)) << key;
    }
}

TEST(ScoreLists, WithoutAVoiceEachListPlaysItsWarningAndGoesBack) {
    struct Case {
        int entry;
        int boardItem;
        const char* warning;
    };
    // When speech fails, the local list plays menu/notts.wav and either board plays
    // info/notts.wav. The very next sound is the main intro.
    const Case cases[] = {{3, 0, "menu/notts.wav"}, {4, 1, "info/notts.wav"}, {4, 2, "info/notts.wav"}};
    for (const Case& c : cases) {
        SimGame game;
        cacheBoards(game);
        game.sim.speech.failFromNowOn();
        chooseMainEntry(game, c.entry);
        if (c.boardItem == 2) game.sim.pump.whenPlays("menu/dif1.wav", vk::Down);
        if (c.boardItem) game.sim.pump.whenPlays("menu/dif" + std::to_string(c.boardItem) + ".wav", vk::Return);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        EXPECT_EQ(game.run(), 0) << c.warning;
        const auto heard = game.played();
        const auto warned = std::find(heard.begin(), heard.end(), c.warning);
        ASSERT_NE(warned, heard.end()) << c.entry << "/" << c.boardItem;
        EXPECT_EQ(*(warned + 1), "menu/mainintro.wav");
    }
}

}  // namespace
}  // namespace tinselor::testing
