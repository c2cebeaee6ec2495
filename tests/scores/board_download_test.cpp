/*
 * Runs the whole program in SimGame against scripted HTTP answers to check how the two online
 * boards are fetched, cached in data/hse.tsl and data/hsi.tsl, and offered. Each test scripts
 * answers for board or post URLs, walks the main menu with key presses tied to the recordings
 * played, and runs until a chosen recording closes the window. It then checks the requested URLs,
 * the cache files, the boards held in the form's score book and the order of recordings. A
 * download loses its last character before it is cached: a trailing bar or newline vanishes, and a
 * board of a single character has no score.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scores/board_cache.h"
#include "scores/online_game.h"

namespace tinselor::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The exact contents of a cache file holding `text`: quoted, ending in CRLF.
std::string cached(const std::string& text) { return "\"" + text + "\"\r\n"; }

// Appends `missing` padding entries; padded("Old,1", 9) is a full ten-entry board.
std::string padded(std::string text, int missing) {
    for (int i = 0; i < missing; ++i) text += "|nobody,0";
    return text;
}

// Score files of this version, so that start-up keeps them.
void keepScoreFiles(SimGame& game) { game.sim.settings.write("Quillmoor, QM", "Tinselor", "version", "1.22"); }

TEST(OnlineBoards, MissingBoardsAreDownloadedPaddedToTenAndOffered) {
    std::string twelve = "a,1";
    // Twelve entries, "a,1|e2,2|...|e12,12", more than ten, so the cache keeps them all without
    // padding.
    for (int i = 2; i <= 12; ++i) twelve += "|e" + std::to_string(i) + "," + std::to_string(i);
    SimGame game;
    // The trailing bar is dropped, leaving three entries, which get seven padding entries.
    game.sim.http.answer(boardUrl(kEasyBoardId), "Ann,500|Bob,300|Cy,100|");
    // The newline is the dropped last character, so the cache holds the twelve entries as sent.
    game.sim.http.answer(boardUrl(kHardBoardId), twelve + "\n");
    // The fourth main menu entry leads to the board menu, as the difficulty menu recording follows
    // it.
    chooseMainEntry(game, 4);
    game.sim.pump.whenPlaysCloseWindow("menu/difmenu.wav");
    EXPECT_EQ(game.run(), 0);

    EXPECT_THAT(requestedUrls(game), ElementsAre(boardUrl(kEasyBoardId), boardUrl(kHardBoardId)));
    EXPECT_EQ(game.readFile("data/hse.tsl"), cached(padded("Ann,500|Bob,300|Cy,100", 7)));
    EXPECT_EQ(game.readFile("data/hsi.tsl"), cached(twelve));
    EXPECT_EQ(game.form->scoreBook.boards.easy[2], "Cy , with 100");
    EXPECT_EQ(game.form->scoreBook.boards.easy[3], "nobody , with 0");
    // The tenth place is e10, so places stop at ten even though twelve entries were cached.
    EXPECT_EQ(game.form->scoreBook.boards.hard[9], "e10 , with 10");
    // "Please wait" is heard whole before the board menu speaks.
    EXPECT_THAT(game.playedFrom("menu/main4.wav"), ElementsAre("menu/main4.wav", "info/rsd.wav", "menu/difmenu.wav"));
    // In simulated time the board menu starts exactly 900 ms after the wait recording starts.
    EXPECT_EQ(firstPlayAt(game, "menu/difmenu.wav"), firstPlayAt(game, "info/rsd.wav") + 900);
}

TEST(OnlineBoards, EitherBoardMissingIsEnoughForADownload) {
    const std::pair<const char*, const char*> keptBoards[] = {{"data/hse.tsl", "New,3"}, {"data/hsi.tsl", "New,4"}};
    // One board is cached and the other is missing; both are still requested, and the cached one
    // is replaced.
    for (const auto& [kept, downloaded] : keptBoards) {
        SimGame game;
        keepScoreFiles(game);
        game.writeFile(kept, cached(padded("Old,1", 9)));
        game.sim.http.answer(boardUrl(kEasyBoardId), "New,3|");
        game.sim.http.answer(boardUrl(kHardBoardId), "New,4|");
        chooseMainEntry(game, 4);
        game.sim.pump.whenPlaysCloseWindow("menu/difmenu.wav");
        game.run();
        EXPECT_THAT(requestedUrls(game), ElementsAre(boardUrl(kEasyBoardId), boardUrl(kHardBoardId))) << kept;
        // "New,3|" loses its bar and gets nine padding entries.
        EXPECT_EQ(game.readFile(kept), cached(padded(downloaded, 9)));
    }
}

TEST(OnlineBoards, CachedBoardsAreOfferedWithoutADownload) {
    SimGame game;
    keepScoreFiles(game);
    game.writeFile("data/hse.tsl", cached(padded("Ann,500", 9)));
    game.writeFile("data/hsi.tsl", cached(padded("Dee,900", 9)));
    chooseMainEntry(game, 4);
    // End on the first difficulty entry, then Return on the entry that plays next, leads back to
    // the main menu without a request.
    game.sim.pump.whenPlays("menu/dif1.wav", vk::End);
    game.sim.pump.whenPlays("menu/rtpm.wav", vk::Return);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    game.run();
    EXPECT_THAT(requestedUrls(game), IsEmpty());
    EXPECT_THAT(game.playedFrom("menu/main4.wav"), ElementsAre("menu/main4.wav", "menu/difmenu.wav", "menu/dif1.wav",
                                                               "menu/rtpm.wav", "menu/mainintro.wav"));
}

TEST(OnlineBoards, AFailedOrEmptyDownloadChangesNothingSaysWhyAndGoesBackToTheMainMenu) {
    struct Case {
        const char* easy;
        const char* hard;
        const char* said;  // after "please wait", instead of a silent return to the menu
    };
    // An empty answer for either board gives rsf; when both answer but one is a lone character,
    // rse is said instead.
    const Case cases[] = {
        {"", "Dee,900|", "info/rsf.wav"},
        {"Ann,500|", "", "info/rsf.wav"},
        {"", "|", "info/rsf.wav"},
        // Both came down, but a board holding only its last character has no score yet.
        {"|", "Dee,900|", "info/rse.wav"},
        {"Ann,500|", "x", "info/rse.wav"},
        {"|", "|", "info/rse.wav"},
    };
    for (const Case& c : cases) {
        SimGame game;
        game.sim.http.answer(boardUrl(kEasyBoardId), c.easy);
        game.sim.http.answer(boardUrl(kHardBoardId), c.hard);
        chooseMainEntry(game, 4);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        EXPECT_EQ(game.run(), 0);
        EXPECT_THAT(game.playedFrom("menu/main4.wav"),
                    ElementsAre("menu/main4.wav", "info/rsd.wav", c.said, "menu/mainintro.wav"))
            << c.easy << " / " << c.hard;
        // Neither cache file is written, and the boards stay as padding.
        EXPECT_FALSE(game.fileExists("data/hse.tsl"));
        EXPECT_FALSE(game.fileExists("data/hsi.tsl"));
        EXPECT_EQ(game.form->scoreBook.boards.easy[0], "nobody , with 0");
    }
}

TEST(OnlineBoards, BoardsThatCameDownButCannotBeKeptAreSaidToBeSo) {
    SimGame game;
    // The per-user data folder's name is taken by a file, so nothing can be saved in it.
    game.writeFile("data", "in the way");
    game.sim.http.answer(boardUrl(kEasyBoardId), "Ann,500|");
    game.sim.http.answer(boardUrl(kHardBoardId), "Dee,900|");
    chooseMainEntry(game, 4);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    game.run();
    // Both boards were fetched, so the message is about keeping them, not about the download.
    EXPECT_THAT(requestedUrls(game), ElementsAre(boardUrl(kEasyBoardId), boardUrl(kHardBoardId)));
    const auto heard = game.playedFrom("menu/main4.wav");
    ASSERT_GE(heard.size(), 4u);
    // Only the first four recordings are checked: the entry, the wait, rsk, then the main menu.
    EXPECT_THAT(std::vector<std::string>(heard.begin(), heard.begin() + 4),
                ElementsAre("menu/main4.wav", "info/rsd.wav", "info/rsk.wav", "menu/mainintro.wav"));
}

TEST(OnlineBoards, APostRefreshesTheCachedBoardsOnlyWhenBothComeDown) {
    // The same post is run with the hard board answering and without.
    for (bool bothAnswer : {true, false}) {
        SimGame game;
        keepScoreFiles(game);
        game.writeFile("data/hse.tsl", cached(padded("Old,1", 9)));
        game.writeFile("data/hsi.tsl", cached(padded("Old,2", 9)));
        // An answer of "1" from the post request counts as taken.
        game.sim.http.answer(postUrl(kEasyBoardId, "Tester", 10), "1");
        game.sim.http.answer(boardUrl(kEasyBoardId), "New,3|");
        if (bothAnswer) game.sim.http.answer(boardUrl(kHardBoardId), "New,4|");
        // The fifth main menu entry posts the score, and Y answers the question played as
        // spost/ayc.wav.
        chooseMainEntry(game, 5);
        game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        runAfterAGame(game, 10);
        // The easy cache changes only when both boards came down, and the hard board in memory
        // follows the same rule.
        EXPECT_EQ(game.readFile("data/hse.tsl"), cached(padded(bothAnswer ? "New,3" : "Old,1", 9)));
        EXPECT_EQ(game.form->scoreBook.boards.hard[0], bothAnswer ? "New , with 4" : "Old , with 2");
    }
}

TEST(OnlineBoards, ABoardThatCannotBeCachedKeepsTheOldOneAndNeverCrashes) {
    SimGame game;
    keepScoreFiles(game);
    game.writeFile("data/hse.tsl", cached(padded("Old,1", 9)));
    game.writeFile("data/hsi.tsl", cached(padded("Old,2", 9)));
    game.sim.http.answer(postUrl(kEasyBoardId, "Tester", 10), "1");
    // The first write after the post is the easy board's.
    game.sim.files.failWrite(1);
    game.sim.http.answer(boardUrl(kEasyBoardId), "New,3|");
    // The hard answer is 65536 bars; with the last dropped, every entry in it is empty.
    game.sim.http.answer(boardUrl(kHardBoardId), std::string(64 * 1024, '|'));
    chooseMainEntry(game, 5);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(runAfterAGame(game, 10), 0);
    ASSERT_FALSE(game.sim.files.writesTried().empty());
    // The first write tried after the post is the easy cache file, the one made to fail.
    EXPECT_EQ(game.sim.files.writesTried().front(), game.dir() + "/data/hse.tsl");
    // Exactly one warning, and it names hse.tsl.
    EXPECT_THAT(game.sim.diagnostics.warnings,
                ElementsAre(AllOf(HasSubstr("could not all be kept"), HasSubstr("hse.tsl"))));
    // The failed write leaves the old easy board on disk.
    EXPECT_EQ(game.readFile("data/hse.tsl"), cached(padded("Old,1", 9)));
    const auto heard = game.playedFrom("spost/yss.wav");
    ASSERT_GE(heard.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(heard.begin(), heard.begin() + 3),
                ElementsAre("spost/yss.wav", "info/rsd.wav", "info/rsk.wav"))
        << "the old board is not read as if it were new without a word";
    EXPECT_EQ(game.form->scoreBook.boards.easy[0], "Old , with 1");
    // The first hard place is expected to be empty text, as every entry of the all-bar board is
    // empty.
    EXPECT_EQ(game.form->scoreBook.boards.hard[0], "");
}

TEST(OnlineBoards, ABoardWithAQuoteOrALineBreakIsCachedMadeSafeAndCanBeRead) {
    SimGame game;
    game.sim.http.answer(boardUrl(kEasyBoardId), "Bob \"Q\",40|Ann,5|");
    // Twelve bytes with a quote, CR, LF and two NULs; the trailing x is the character dropped.
    game.sim.http.answer(boardUrl(kHardBoardId), std::string("Eve\",1\r\n\0|\0x", 12));
    chooseMainEntry(game, 4);
    game.sim.pump.whenPlaysCloseWindow("menu/difmenu.wav");
    EXPECT_EQ(game.run(), 0);

    EXPECT_EQ(game.readFile("data/hse.tsl"), cached(padded("Bob 'Q',40|Ann,5", 8)));
    // The quote becomes an apostrophe, CR and LF each a space, the NULs stay; two entries get
    // eight padding entries.
    EXPECT_EQ(game.readFile("data/hsi.tsl"), cached(padded(std::string("Eve',1  \0|\0", 11), 8)));
    EXPECT_EQ(game.form->scoreBook.boards.easy[0], "Bob 'Q' , with 40");
    // The explicit length of 16 keeps the trailing NUL in the expected spoken place.
    EXPECT_EQ(game.form->scoreBook.boards.hard[0], std::string("Eve' , with 1  \0", 16));
    EXPECT_THAT(game.playedFrom("menu/main4.wav"), ElementsAre("menu/main4.wav", "info/rsd.wav", "menu/difmenu.wav"))
        << "the boards are there to be read";
}

}  // namespace
}  // namespace tinselor::testing
