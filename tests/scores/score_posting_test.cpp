/*
 * Follows a score from the end of a game to the online service through main menu entry 5, using
 * scripted HTTP answers and keys bound to sounds, and inspects the data folder afterwards. A body
 * of 1, even with blanks or a line end around it, counts as taken, and the boards and version are
 * fetched afterwards. The failing answers tested keep the score as four little-endian bytes in
 * data/h.tsl, offered again at the next start, with its board recorded in data/h-board.txt.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scores/online_game.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Answers the board and version requests that follow a taken post, while each test answers the
// post itself.
void answerBoardsAndVersion(SimGame& game) {
    game.sim.http.answer(boardUrl(kEasyBoardId), "Ann,900|");
    game.sim.http.answer(boardUrl(kHardBoardId), "Bob,800|");
    game.sim.http.answer(versionUrl(), "1.22");
}

TEST(PostScore, BeforeAnyGameSaysThereIsNoScoreAndSendsNothing) {
    SimGame game;
    chooseMainEntry(game, 5);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_THAT(game.playedFrom("menu/main5.wav"),
                ElementsAre("menu/main5.wav", "spost/ysl.wav", "menu/mainintro.wav"));
    EXPECT_THAT(requestedUrls(game), IsEmpty());
}

TEST(PostScore, AnAnswerOfOneAfterFilteringIsAPostTakenAndTheScoreIsClosed) {
    struct Case {
        const char* body;
        int32_t difficulty;
        const char* board;
    };
    // Difficulty 1 posts to the easy board and difficulty 2 to the hard one. Each body reads as 1
    // once blanks and CRLF are dropped.
    const Case cases[] = {{"1", 1, kEasyBoardId}, {"1\r\n", 2, kHardBoardId}, {" 1 ", 1, kEasyBoardId}};
    for (const Case& c : cases) {
        SimGame game;
        answerBoardsAndVersion(game);
        game.sim.http.answer(postUrl(c.board, "Tester", 1200), c.body);
        chooseMainEntry(game, 5);
        game.sim.pump.whenPlays("spost/ayc.wav", vk::Y, 0, 100);
        chooseMainEntry(game, 5);  // a second visit finds nothing left to post
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        EXPECT_EQ(runAfterAGame(game, 1200, c.difficulty), 0) << c.body;

        EXPECT_THAT(game.playedFrom("menu/main5.wav"),
                    ElementsAre("menu/main5.wav", "spost/ayc.wav", "spost/ppw.wav", "spost/yss.wav", "info/rsd.wav",
                                "menu/mainintro.wav", "menu/main1.wav", "menu/main2.wav", "menu/main3.wav",
                                "menu/main4.wav", "menu/main5.wav", "spost/ysl.wav", "menu/mainintro.wav"))
            << c.body;
        // After a taken post, the easy board, the hard board and the version are requested, in
        // that order.
        EXPECT_THAT(requestedUrls(game), ElementsAre(postUrl(c.board, "Tester", 1200), boardUrl(kEasyBoardId),
                                                     boardUrl(kHardBoardId), versionUrl()))
            << c.body;
        // The request goes out once "please wait" has been heard to its end.
        EXPECT_EQ(game.sim.http.requests()[0].atMs, firstPlayAt(game, "spost/ppw.wav") + 300) << c.body;
        // A taken post zeroes and closes the last score and leaves neither a pending score nor a
        // pending file.
        EXPECT_EQ(game.form->scoreBook.lastScore(), 0);
        EXPECT_TRUE(game.form->scoreBook.lastScoreClosed());
        EXPECT_FALSE(game.form->scoreBook.holdsPendingScore());
        EXPECT_FALSE(game.fileExists("data/h.tsl")) << c.body;
    }
}

// An answer of -1, 1.0, an empty body, a body of 65536 ones, and no answer at all are each
// refused. The score moves into the pending file whatever the reason, and the last score is zeroed
// and closed just as after a success.
TEST(PostScore, AnyOtherAnswerKeepsTheScoreInThePendingFile) {
    const std::pair<const char*, std::string> bodies[] = {
        {"-1", "-1"},
        {"1.0", "1.0"},
        {"empty", ""},
        {"no answer at all", "unanswered"},
        {"huge", std::string(64 * 1024, '1')},
    };
    for (const auto& [what, body] : bodies) {
        SimGame game;
        answerBoardsAndVersion(game);
        if (body != "unanswered") game.sim.http.answer(postUrl(kEasyBoardId, "Tester", 1200), body);
        chooseMainEntry(game, 5);
        game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        EXPECT_EQ(runAfterAGame(game, 1200), 0) << what;

        if (body == "unanswered") {
            // A service that could not be reached is not asked for the boards straight after.
            EXPECT_THAT(game.playedFrom("spost/ppw.wav"),
                        ElementsAre("spost/ppw.wav", "spost/err.wav", "menu/mainintro.wav"));
        } else {
            // An answered refusal plays the error and then info/rsd.wav before the main intro.
            EXPECT_THAT(game.playedFrom("spost/ppw.wav"),
                        ElementsAre("spost/ppw.wav", "spost/err.wav", "info/rsd.wav", "menu/mainintro.wav"))
                << what;
        }
        // The pending file holds exactly the four little-endian bytes of 1200: B0 04 00 00.
        EXPECT_EQ(game.readFile("data/h.tsl"), littleEndian(1200)) << what;
        EXPECT_TRUE(game.form->scoreBook.holdsPendingScore());
        EXPECT_EQ(game.form->scoreBook.pendingScore(), 1200);
        EXPECT_TRUE(game.form->scoreBook.lastScoreClosed());
        EXPECT_EQ(game.form->scoreBook.lastScore(), 0);
    }
}

TEST(PostScore, AScoreThatFailedIsOfferedAtTheNextStartAndPostedWhole) {
    // The first run has no answer for the post, so the 70000 won on difficulty 2 stays in
    // data/h.tsl. The second run starts with only that file.
    std::string kept;
    {
        SimGame game;
        answerBoardsAndVersion(game);
        chooseMainEntry(game, 5);
        game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        runAfterAGame(game, 70000, 2);
        kept = game.readFile("data/h.tsl");
    }
    // 70000 is above 65535, so this checks that all four bytes are kept and not just two.
    ASSERT_EQ(kept, littleEndian(70000));

    SimGame game;
    game.writeFile("data/h.tsl", kept);
    bool fileHeldWhileAsked = false;
    // Records whether the pending file still exists at the moment the start-up question
    // info/pf1.wav plays.
    game.sim.audio.onPlay([&](const std::string& name) {
        if (name == "info/pf1.wav") fileHeldWhileAsked = game.fileExists("data/h.tsl");
    });
    // Without data/h-board.txt, the pending score goes to the easy board even though it was won on
    // difficulty 2.
    game.sim.http.answer(postUrl(kEasyBoardId, "Tester", 70000), "1");
    game.sim.pump.whenPlays("info/pf1.wav", vk::Y);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);

    EXPECT_TRUE(fileHeldWhileAsked);
    // The start-up offer comes straight after intro.mp3, before the menu music.
    EXPECT_THAT(game.played(), ElementsAre("intro.mp3", "info/pf1.wav", "spost/ayc.wav", "spost/ppw.wav",
                                           "spost/yss.wav", "menu/menu.wav", "menu/mainintro.wav", "menu/main1.wav"));
    EXPECT_THAT(requestedUrls(game), ElementsAre(postUrl(kEasyBoardId, "Tester", 70000)))
        << "a pending post refreshes no boards";
    EXPECT_FALSE(game.fileExists("data/h.tsl"));
}

// The score's four bytes stay as every version wrote them; the board lies in a file beside them.
TEST(PostScore, AScoreThatFailedIsPostedAtTheNextStartToTheBoardItWasWonOn) {
    // The first run answers nothing at all, so the post of 900 on difficulty 2 fails and leaves
    // both the score file and the board file.
    std::string kept, board;
    {
        SimGame game;
        chooseMainEntry(game, 5);
        game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        runAfterAGame(game, 900, 2);
        kept = game.readFile("data/h.tsl");
        board = game.readFile("data/h-board.txt");
    }
    ASSERT_EQ(kept, littleEndian(900));

    SimGame game;
    game.writeFile("data/h.tsl", kept);
    game.writeFile("data/h-board.txt", board);
    game.sim.http.answer(postUrl(kHardBoardId, "Tester", 900), "1");
    game.sim.pump.whenPlays("info/pf1.wav", vk::Y);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);
    // With the board file present, the score goes to the hard board, and both files are removed
    // once the post is taken.
    EXPECT_THAT(requestedUrls(game), ElementsAre(postUrl(kHardBoardId, "Tester", 900)));
    EXPECT_FALSE(game.fileExists("data/h.tsl"));
    EXPECT_FALSE(game.fileExists("data/h-board.txt"));
}

TEST(PostScore, NAtTheConfirmationChangesNothing) {
    SimGame game;
    chooseMainEntry(game, 5);
    // A key such as A makes the confirmation play again. N then returns to the main intro with the
    // score of 500 still open, and nothing is written or sent.
    game.sim.pump.whenPlays("spost/ayc.wav", vk::A);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::N);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    runAfterAGame(game, 500);
    EXPECT_THAT(game.playedFrom("menu/main5.wav"),
                ElementsAre("menu/main5.wav", "spost/ayc.wav", "spost/ayc.wav", "menu/mainintro.wav"));
    EXPECT_EQ(game.form->scoreBook.lastScore(), 500);
    EXPECT_FALSE(game.form->scoreBook.lastScoreClosed());
    EXPECT_FALSE(game.form->scoreBook.holdsPendingScore());
    EXPECT_THAT(requestedUrls(game), IsEmpty());
    EXPECT_FALSE(game.fileExists("data/h.tsl"));
}

TEST(PostScore, APendingScorePostedAtTheEntryClosesTheLastGamesScore) {
    SimGame game;
    game.writeFile("data/h.tsl", littleEndian(300));
    answerBoardsAndVersion(game);
    game.sim.http.answer(postUrl(kEasyBoardId, "Tester", 300), "1");
    // The pending 300 is refused at start-up and offered again at entry 5, where it is posted.
    // After that, ysl plays instead of an offer for the game's 1200, and only the one post is
    // requested.
    game.sim.pump.whenPlays("info/pf1.wav", vk::N);  // kept at start-up
    chooseMainEntry(game, 5);
    game.sim.pump.whenPlays("info/pf1.wav", vk::Y);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    runAfterAGame(game, 1200);

    EXPECT_THAT(game.playedFrom("menu/main5.wav"),
                ElementsAre("menu/main5.wav", "info/pf1.wav", "spost/ayc.wav", "spost/ppw.wav", "spost/yss.wav",
                            "spost/ysl.wav", "menu/mainintro.wav"));
    EXPECT_THAT(requestedUrls(game), ElementsAre(postUrl(kEasyBoardId, "Tester", 300)));
    EXPECT_FALSE(game.form->scoreBook.holdsPendingScore());
    EXPECT_FALSE(game.fileExists("data/h.tsl"));
}

TEST(PostScore, APendingScoreRefusedAtItsConfirmationIsKeptForTheNextStart) {
    SimGame game;
    game.writeFile("data/h.tsl", littleEndian(300));
    game.sim.pump.whenPlays("info/pf1.wav", vk::N);
    // With no game played there is no last score, so after N at the confirmation ysl plays and the
    // pending 300 stays in its file unchanged.
    chooseMainEntry(game, 5);
    game.sim.pump.whenPlays("info/pf1.wav", vk::Y);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::N);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    game.run();
    EXPECT_THAT(game.playedFrom("menu/main5.wav"),
                ElementsAre("menu/main5.wav", "info/pf1.wav", "spost/ayc.wav", "spost/ysl.wav", "menu/mainintro.wav"));
    EXPECT_EQ(game.readFile("data/h.tsl"), littleEndian(300));
}

TEST(PostScore, APendingScoreOfNothingAnsweredYesIsDropped) {
    SimGame game;
    game.writeFile("data/h.tsl", littleEndian(0));
    // A pending score of 0 accepted at start-up is deleted without a request, and ysl plays before
    // the menu music.
    game.sim.pump.whenPlays("info/pf1.wav", vk::Y);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    game.run();
    EXPECT_THAT(game.played(), ElementsAre("intro.mp3", "info/pf1.wav", "spost/ysl.wav", "menu/menu.wav",
                                           "menu/mainintro.wav", "menu/main1.wav"));
    EXPECT_FALSE(game.fileExists("data/h.tsl"));
    EXPECT_THAT(requestedUrls(game), IsEmpty());
}

TEST(PostScore, ThePlayersNameCannotChangeWhatTheRequestDoes) {
    SimGame game;
    const std::string name = "Al & Bo #1";
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "username", name);
    chooseMainEntry(game, 5);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    runAfterAGame(game, 42);
    ASSERT_FALSE(game.sim.http.requests().empty());
    // The blank, & and # in the name are percent-encoded as %20, %26 and %23, so they stay inside
    // userID and add no parameter or fragment.
    EXPECT_EQ(game.sim.http.requests()[0].url,
              "http://localhost:8080/hiscore/"
              "hiscore.php?action=addNew&gameID=tinselore&userID=Al%20%26%20Bo%20%231&score=42");
}

TEST(PostScore, TheServiceAddressComesFromTheSettings) {
    SimGame game;
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "server", "http://127.0.0.1:9/games/");
    chooseMainEntry(game, 5);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    runAfterAGame(game, 42);
    ASSERT_FALSE(game.sim.http.requests().empty());
    // The server setting replaces the default service address, and hiscore/hiscore.php is appended
    // directly after its trailing slash.
    EXPECT_EQ(game.sim.http.requests()[0].url,
              "http://127.0.0.1:9/games/hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=Tester&score=42");
}

}  // namespace
}  // namespace tinselor::testing
