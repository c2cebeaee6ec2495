/*
 * Tests how a number becomes a list of recorded word files, and how SayNumber plays them. The
 * lists are built only from the recordings 0 to 19, the tens 20 to 90, hundred, thousand, million
 * and minus. The last test plays a number in the simulated game and checks the files, their order
 * and the time taken.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/number_words.h"
#include "platform/keys.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

struct NumberCase {
    int64_t number;
    std::vector<std::string> words;  // without ".wav"
};

std::vector<std::string> withExtension(const std::vector<std::string>& words) {
    std::vector<std::string> files;
    for (const auto& w : words) files.push_back(w + ".wav");
    return files;
}

TEST(NumberWords, SayEveryNumberWithTheRecordedWords) {
    // Below twenty each number is one file. 21 is "20" then "1", and 12345 is 12 thousand, 3
    // hundred, 40 and 5. No zero is said inside a number: 105 skips the tens.
    const NumberCase cases[] = {
        {0, {"0"}},
        {7, {"7"}},
        {10, {"10"}},
        {19, {"19"}},
        {20, {"20"}},
        {21, {"20", "1"}},
        {90, {"90"}},
        {100, {"1", "hundred"}},
        {105, {"1", "hundred", "5"}},
        {115, {"1", "hundred", "15"}},
        {1000, {"1", "thousand"}},
        {1005, {"1", "thousand", "5"}},
        {10000, {"10", "thousand"}},
        {12345, {"12", "thousand", "3", "hundred", "40", "5"}},
        {20001, {"20", "thousand", "1"}},
        {100000, {"1", "hundred", "thousand"}},
        {250000, {"2", "hundred", "50", "thousand"}},
        {999999, {"9", "hundred", "90", "9", "thousand", "9", "hundred", "90", "9"}},
        {1000000, {"1", "million"}},
        {2000000, {"2", "million"}},
        {15000017, {"15", "million", "17"}},
        {19999999, {"19", "million", "9", "hundred", "90", "9", "thousand", "9", "hundred", "90", "9"}},
        // Beyond twenty million the millions are a number of their own.
        {20000000, {"20", "million"}},
        {123456789,
         {"1", "hundred", "20", "3", "million", "4", "hundred", "50", "6", "thousand", "7", "hundred", "80", "9"}},
        {2147483647,
         {"2", "thousand", "1", "hundred", "40", "7", "million", "4", "hundred", "80", "3", "thousand", "6", "hundred",
          "40", "7"}},
        // A negative number says "minus" first, then its size as a positive one would.
        {-1, {"minus", "1"}},
        {-10, {"minus", "10"}},
        {-25, {"minus", "20", "5"}},
        {-370, {"minus", "3", "hundred", "70"}},
        {-1000, {"minus", "1", "thousand"}},
        {-99999, {"minus", "90", "9", "thousand", "9", "hundred", "90", "9"}},
        {-100000, {"minus", "1", "hundred", "thousand"}},
        {-2147483648LL,
         {"minus", "2", "thousand", "1", "hundred", "40", "7", "million", "4", "hundred", "80", "3", "thousand", "6",
          "hundred", "40", "8"}},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(numberWordFiles(c.number), withExtension(c.words)) << c.number;
}

TEST(NumberWords, ZeroIsSaidOnlyForZeroAndEveryWordIsARecordedFile) {
    // This is the full set of recorded word files. Any other file a number asks for fails the
    // test.
    std::set<std::string> recorded{"hundred.wav", "thousand.wav", "million.wav", "minus.wav"};
    for (int n = 0; n < 20; ++n) recorded.insert(std::to_string(n) + ".wav");
    for (int n = 20; n <= 90; n += 10) recorded.insert(std::to_string(n) + ".wav");
    // Every number from -3000 to 3000 is checked, then steps of 997 up to three million, so all
    // small numbers and a spread of large ones are covered.
    for (int64_t n = -3000; n <= 3'000'000; n += (n < 3000 ? 1 : 997)) {
        const auto words = numberWordFiles(n);
        for (const auto& w : words) {
            ASSERT_TRUE(recorded.count(w)) << n << " asks for " << w;
        }
        // "0.wav" is allowed only for zero itself: 100 must be "1 hundred", not "1 hundred 0".
        if (n != 0) {
            ASSERT_EQ(std::count(words.begin(), words.end(), "0.wav"), 0) << n;
        }
    }
}

TEST(SayNumber, PlaysEachWordToItsEndInTheSpeechSlot) {
    SimGame game;
    game.formWithoutStartUp().playback.SayNumber(12345);
    // Each word plays to its end before the next starts, so six words take six PromptMs of
    // simulated time.
    EXPECT_EQ(game.sim.clock.nowMs(), 6 * FixtureProgram::PromptMs);
    std::vector<std::string> heard;
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == sim::AudioEvent::Op::Play) heard.push_back(e.name);
        // Numbers are spoken centred: every pan set along the way is 0.
        if (e.op == sim::AudioEvent::Op::SetPan) {
            EXPECT_EQ(e.value, 0);
        }
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"numbers/12.wav", "numbers/thousand.wav", "numbers/3.wav",
                                               "numbers/hundred.wav", "numbers/40.wav", "numbers/5.wav"}));
}

}  // namespace
}  // namespace tinselor::testing
