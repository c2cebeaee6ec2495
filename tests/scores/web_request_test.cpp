/*
 * Checks how score service calls wait and give up on the simulated clock. It covers ticking while
 * a call is slow, Esc or a closed window abandoning a call, and a call that gets no answer at all
 * stopping the rest of its sequence. Answers, delays and keys are scripted on the simulated game
 * before it runs; its requests, sound events and files are inspected afterwards.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scores/online_game.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAre;

// Collects, in order, the start time of every play of the named sound from the audio event log.
std::vector<int64_t> playTimes(const SimGame& game, const std::string& name) {
    std::vector<int64_t> times;
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == sim::AudioEvent::Op::Play && e.name == name) times.push_back(e.atMs);
    }
    return times;
}

int64_t count(const std::vector<std::string>& heard, const std::string& name) {
    return std::count(heard.begin(), heard.end(), name);
}

// After a game that scored 1200: the post entry, answered Y.
void postTheLastScore(SimGame& game) {
    chooseMainEntry(game, 5);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
}

TEST(WebWait, ASilentServiceIsHeardTickingForOneTimeOutAndTheRestOfThePostGivesUpAtOnce) {
    SimGame game;
    game.sim.http.fallSilent();
    postTheLastScore(game);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(runAfterAGame(game, 1200), 0);

    // After the post times out, neither the boards nor the version are requested.
    ASSERT_EQ(game.sim.http.requests().size(), 1u) << "the boards and the version were asked of a silent service";
    const auto& post = game.sim.http.requests()[0];
    EXPECT_EQ(post.url, postUrl(kEasyBoardId, "Tester", 1200));
    EXPECT_EQ(post.endMs - post.atMs, sim::ScriptedHttp::TimeoutMs);
    // Never more than two seconds without a tick, from the start of the wait to its end.
    const std::vector<int64_t> ticks = playTimes(game, "info/wait.wav");
    ASSERT_FALSE(ticks.empty());
    // Starting from the request's own start time checks the gap before the first tick too.
    int64_t last = post.atMs;
    for (int64_t tick : ticks) {
        EXPECT_LE(tick - last, 2000);
        last = tick;
    }
    // Together with the next check, this puts the last tick in the final 2000 ms before the
    // time-out.
    EXPECT_GE(last, post.endMs - 2000);
    EXPECT_LE(last, post.endMs);

    const auto heard = game.playedFrom("spost/err.wav");
    EXPECT_THAT(heard, ElementsAre("spost/err.wav", "menu/mainintro.wav")) << "no boards, and no new version announced";
    // The score that failed to post is kept on disk as the little-endian bytes of 1200.
    EXPECT_EQ(game.readFile("data/h.tsl"), littleEndian(1200));
}

TEST(WebWait, EscGivesUpTheWaitAndTheScoreIsKeptAsForAFailedPost) {
    SimGame game;
    game.sim.http.fallSilent();
    postTheLastScore(game);
    // Other keys neither end the wait nor reach anything else.
    game.sim.pump.whenPlays("info/wait.wav", vk::Return);
    game.sim.pump.whenPlays("info/wait.wav", vk::Escape);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(runAfterAGame(game, 1200), 0);

    ASSERT_EQ(game.sim.http.requests().size(), 1u);
    const auto& post = game.sim.http.requests()[0];
    EXPECT_TRUE(post.abandoned);
    const std::vector<int64_t> ticks = playTimes(game, "info/wait.wav");
    ASSERT_EQ(ticks.size(), 2u);
    // No simulated time passes between the Esc on the second tick and the failure message.
    EXPECT_EQ(firstPlayAt(game, "spost/err.wav"), ticks[1]) << "the wait ended with the Esc, not at the time-out";
    EXPECT_THAT(game.playedFrom("spost/err.wav"), ElementsAre("spost/err.wav", "menu/mainintro.wav"));
    EXPECT_EQ(game.readFile("data/h.tsl"), littleEndian(1200));
    EXPECT_TRUE(game.form->scoreBook.holdsPendingScore());
    EXPECT_EQ(game.form->scoreBook.pendingScore(), 1200);
}

TEST(WebWait, EscWhileThePostSaysItIsSendingGivesItUpBeforeAnythingIsSent) {
    SimGame game;
    postTheLastScore(game);
    // Escape is pressed 100 ms into the sending announcement.
    game.sim.pump.whenPlays("spost/ppw.wav", vk::Escape, 0, 100);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    EXPECT_EQ(runAfterAGame(game, 1200), 0);

    EXPECT_TRUE(game.sim.http.requests().empty()) << "nothing is sent, and no board or version is asked for";
    EXPECT_EQ(firstPlayAt(game, "spost/err.wav"), firstPlayAt(game, "spost/ppw.wav") + 100)
        << "the sentence is cut at the Esc";
    EXPECT_THAT(game.playedFrom("spost/ppw.wav"), ElementsAre("spost/ppw.wav", "spost/err.wav", "menu/mainintro.wav"));
    EXPECT_EQ(game.readFile("data/h.tsl"), littleEndian(1200));
    EXPECT_TRUE(game.form->scoreBook.holdsPendingScore());
    EXPECT_EQ(game.form->scoreBook.pendingScore(), 1200);
}

// Runs for entry 4, which asks for the boards, and entry 5, which posts. In both, the window is
// closed on the first wait tick of a silent service.
TEST(WebWait, ClosingTheWindowDuringACallStillShutsDownInOrder) {
    for (int entry : {4, 5}) {
        SimGame game;
        game.sim.http.fallSilent();
        game.writeFile("data/h.tsl", littleEndian(300));
        // With 300 pending on disk, N at the question keeps it. Entry 5 asks the same question
        // again before posting, and it is answered N there too.
        game.sim.pump.whenPlays("info/pf1.wav", vk::N);  // a pending score, kept for later
        chooseMainEntry(game, entry);
        if (entry == 5) {
            game.sim.pump.whenPlays("info/pf1.wav", vk::N);
            game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
        }
        game.sim.pump.whenPlaysCloseWindow("info/wait.wav");
        EXPECT_EQ(runAfterAGame(game, 1200), 0) << entry;

        ASSERT_EQ(game.sim.http.requests().size(), 1u) << entry;
        EXPECT_TRUE(game.sim.http.requests()[0].abandoned) << entry;
        // The close must end the wait within 5000 ms of the request's start instead of running it
        // out.
        EXPECT_LT(game.sim.clock.nowMs(), game.sim.http.requests()[0].atMs + 5000) << entry;
        // Shut-down ran: the local table saved, the pending score still there, no farewell.
        EXPECT_TRUE(game.fileExists("data/hs.tsl")) << entry;
        EXPECT_EQ(game.readFile("data/h.tsl"), littleEndian(300)) << entry;
        EXPECT_EQ(count(game.played(), "menu/exiting.wav"), 0) << entry;
    }
}

TEST(WebWait, AQuickAnswerIsNotTickedOverAndASlowOneIs) {
    // A call of 1400 ms passes without a tick, while one of 5000 ms gets three. The clock ends
    // exactly at the delay, so the check adds no time of its own.
    const std::pair<int64_t, int64_t> delays[] = {{0, 0}, {1400, 0}, {5000, 3}};
    for (const auto& [delayMs, ticks] : delays) {
        SimGame game;
        game.sim.http.delayEachBy(delayMs);
        game.sim.http.answer(versionUrl(), "1.22");
        game.formWithoutStartUp().onlineScores.checkVersion();
        EXPECT_EQ(count(game.played(), "info/wait.wav"), ticks) << delayMs;
        EXPECT_EQ(game.sim.clock.nowMs(), delayMs);
    }
}

TEST(WebWait, PleaseWaitIsNotTickedOver) {
    SimGame game;
    game.writeWav("info/rsd.wav", 2000);  // longer than the first tick's wait
    // With each answer delayed by 2500 ms, ticks may begin only after the 2000 ms please-wait
    // sound has ended.
    game.sim.http.delayEachBy(2500);
    game.sim.http.answer(boardUrl(kEasyBoardId), "Ann,500|");
    game.sim.http.answer(boardUrl(kHardBoardId), "Dee,900|");
    chooseMainEntry(game, 4);
    game.sim.pump.whenPlaysCloseWindow("menu/difmenu.wav");
    game.run();
    const int64_t pleaseWaitEnds = firstPlayAt(game, "info/rsd.wav") + 2000;
    const std::vector<int64_t> ticks = playTimes(game, "info/wait.wav");
    ASSERT_FALSE(ticks.empty());
    for (int64_t tick : ticks) EXPECT_GE(tick, pleaseWaitEnds);
}

TEST(WebSequence, OnceACallHadNoAnswerAtAllTheRestOfItsSequenceFailsAtOnce) {
    struct Case {
        const char* what;
        bool postAnswered;
        bool easyBoardAnswered;
        size_t requests;
    };
    // An empty body still counts as an answer, letting the sequence run all four calls: post, easy
    // board, hard board, version. No answer to the post stops it at one call; no answer to the
    // easy board stops it at two.
    const Case cases[] = {
        {"every call answered, if only with nothing", true, true, 4},
        {"the post unanswered", false, true, 1},
        {"the easy board unanswered", true, false, 2},
    };
    for (const Case& c : cases) {
        SimGame game;
        if (c.postAnswered) game.sim.http.answer(postUrl(kEasyBoardId, "Tester", 1200), "");
        if (c.easyBoardAnswered) game.sim.http.answer(boardUrl(kEasyBoardId), "");
        game.sim.http.answer(boardUrl(kHardBoardId), "");
        game.sim.http.answer(versionUrl(), "");
        postTheLastScore(game);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        runAfterAGame(game, 1200);
        EXPECT_EQ(game.sim.http.requests().size(), c.requests) << c.what;
    }
}

// After the post gets no answer, choosing entry 4 still asks for the easy board, so one sequence's
// failure does not carry over to the next. The window closes at rsf.wav, after that request fails.
TEST(WebSequence, EachPostAndEachVisitToTheBoardsTriesTheServiceAfresh) {
    SimGame game;
    postTheLastScore(game);  // unanswered: the service is down
    chooseMainEntry(game, 4);
    game.sim.pump.whenPlaysCloseWindow("info/rsf.wav");
    runAfterAGame(game, 1200);
    EXPECT_THAT(requestedUrls(game), ElementsAre(postUrl(kEasyBoardId, "Tester", 1200), boardUrl(kEasyBoardId)));
}

}  // namespace
}  // namespace tinselor::testing
