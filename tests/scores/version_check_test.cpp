/*
 * Checks the version check against scripted service answers. It covers which answers make the game
 * announce a new version, that the announcement plays to its end on the simulated clock, and that
 * each request is traced with the length of its answer.
 */
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scores/online_game.h"
#include "support/temp_dir.h"

namespace tinselor::testing {
namespace {

TEST(VersionCheck, OnlyExactlyThisVersionIsSilent) {
    // Only the exact body "1.22" stays silent. Any added whitespace, any extra digit or any other
    // number is announced.
    const std::pair<const char*, bool> answers[] = {
        {"1.22", false},
        {"1.22\r\n", true},
        {"1.22 ", true},
        {" 1.22", true},
        {"1.21", true},
        {"1.23", true},
        {"1.220", true},
        // No answer tells nothing of versions: the service answered empty, or was never reached.
        {"", false},
        {"unanswered", false},
    };
    for (const auto& [body, announced] : answers) {
        SimGame game;
        // "unanswered" is a marker: for that case no answer is scripted at all.
        if (std::string(body) != "unanswered") game.sim.http.answer(versionUrl(), body);
        game.formWithoutStartUp().onlineScores.checkVersion();
        const auto heard = game.played();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "menu/newversion.wav"), announced ? 1 : 0)
            << '"' << body << '"';
        // When the announcement is made, it is the only sound heard.
        EXPECT_EQ(heard.size(), announced ? 1u : 0u);
    }
}

TEST(VersionCheck, TheAnnouncementIsHeardToItsEnd) {
    SimGame game;
    game.sim.http.answer(versionUrl(), "1.23");
    game.formWithoutStartUp().onlineScores.checkVersion();
    // The clock has moved by exactly the prompt's length, so checkVersion waits for the sound to
    // finish.
    EXPECT_EQ(game.sim.clock.nowMs(), FixtureProgram::PromptMs);
}

TEST(WebRequest, EveryRequestIsTracedWithTheSizeOfItsAnswer) {
    SimGame game;
    TempDir folder;
    const std::string tracePath = (folder.path() / "trace.txt").string();
    ASSERT_TRUE(game.sim.trace.open(tracePath));
    game.sim.http.answer(versionUrl(), "1.21");
    game.formWithoutStartUp().onlineScores.checkVersion();
    std::ifstream trace(tracePath);
    const std::string text((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    // 4 is the byte length of the answer "1.21".
    EXPECT_THAT(text, ::testing::HasSubstr("http " + versionUrl() + " -> 4\n"));
}

}  // namespace
}  // namespace tinselor::testing
