/*
 * Tests the in-game message keys through a GameTable, reading the simulated audio log to see which
 * spoken sounds played and when. L reports the level, the gifts still to catch and the square. M
 * repeats the last message in full. Tab cuts whatever is being said and play goes on at once,
 * while a cut level change still does its work. Keys are queued on the simulated pump at set times
 * so that they arrive while a message is still playing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game_table.h"
#include "platform/keys.h"

namespace tinselor::testing {
namespace {

using Op = sim::AudioEvent::Op;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The words said from that time on: the gifts and alarms that go on afterwards are left out.
std::vector<std::string> saidSince(const GameTable& table, int64_t from) {
    std::vector<std::string> names;
    for (const auto& e : table.game.sim.audio.events()) {
        // rfind with position 0 can only match at the start of the name, so this is a prefix test:
        // only sounds under info/, numbers/ and help/ count as words.
        const bool words =
            e.name.rfind("info/", 0) == 0 || e.name.rfind("numbers/", 0) == 0 || e.name.rfind("help/", 0) == 0;
        if (e.op == Op::Play && e.atMs >= from && words) names.push_back(e.name);
    }
    return names;
}

const std::vector<std::string> LevelOne{"info/lvl.wav", "numbers/1.wav"};
const std::vector<std::string> StatusAtStart{"info/ycs.wav",  "numbers/0.wav", "info/pts.wav", "info/nbg.wav",
                                             "numbers/0.wav", "info/ngc.wav",  "numbers/0.wav"};
const std::vector<std::string> GameHelp{"help/game.wav", "help/morekeys.wav"};

TEST(MessageKeys, LTellsTheLevelTheGiftsStillToCatchAndTheSquare) {
    GameTable table(1);
    table.form.field.cgifts = 5;
    table.form.field.loc = 7;
    const int64_t pressedAt = table.now();
    table.press(vk::L);
    // GameTable(1) starts easy level one, whose target is 20 gifts, so 5 caught leaves 15 to go,
    // said as numbers/15.wav, followed by square 7.
    EXPECT_THAT(saidSince(table, pressedAt),
                ElementsAreArray(std::vector<std::string>{"info/lvl.wav", "numbers/1.wav", "info/togo.wav",
                                                          "numbers/15.wav", "info/square.wav", "numbers/7.wav"}));
    EXPECT_EQ(table.form.place(), Place::Game);
}

struct RepeatCase {
    const char* what;
    std::vector<int16_t> before;  // pressed after the level's announcement
    std::vector<std::string> repeated;
};

TEST(MessageKeys, MSaysTheLastMessageAgainWholeEvenWhenItWasCut) {
    // Each case presses its keys, waits 500 ms so that any message can end, then expects M to
    // replay the whole remembered message; the last two rows check that M itself and a walk do not
    // replace it.
    const RepeatCase cases[] = {
        {"the level's announcement", {}, LevelOne},
        {"the status report", {vk::S}, StatusAtStart},
        {"the help", {vk::F1}, GameHelp},
        {"a status report that was cut", {vk::Tab, vk::S}, StatusAtStart},
        {"twice in a row", {vk::S, vk::M}, StatusAtStart},
        {"not a walk between", {vk::S, vk::Right}, StatusAtStart},
    };
    for (const RepeatCase& c : cases) {
        GameTable table(1);
        for (int16_t key : c.before) {
            // Tab stands for a cut of the next key's message, at once.
            if (key == vk::Tab) {
                // Tab is not pressed through press(); it is queued 1 ms ahead so that it arrives
                // just after the next key's message has begun, and cuts it.
                table.game.sim.pump.keyDownAt(table.now() + 1, vk::Tab);
                continue;
            }
            table.press(key);
        }
        table.runFor(500);
        const int64_t pressedAt = table.now();
        table.press(vk::M);
        EXPECT_THAT(saidSince(table, pressedAt), ElementsAreArray(c.repeated)) << c.what;
        EXPECT_EQ(table.form.place(), Place::Game) << c.what;
    }
}

struct CutCase {
    const char* what;
    std::function<void(GameTable&)> speak;
    std::string cutDuring;  // the sound playing when Tab comes
    std::vector<std::string> notHeard;
};

// The game waits while its message is said; a cut ends the wait at once, and what the message
// does besides speaking is done all the same.
TEST(MessageKeys, TabCutsAReportTheHelpOrALevelChangeAndPlayGoesOnAtOnce) {
    const CutCase cases[] = {
        {"the status report", [](GameTable& t) { t.press(vk::S); }, "info/pts.wav", {"info/nbg.wav", "info/ngc.wav"}},
        {"the help", [](GameTable& t) { t.press(vk::F1); }, "help/game.wav", {"help/morekeys.wav"}},
        {"a level change",
         [](GameTable& t) {
             // Broken gifts and a score are set so that the level report has a charge to make;
             // completeLevel is called directly rather than by catching gifts.
             t.form.field.bgifts = 2;
             t.form.field.score = 100;
             t.form.game.completeLevel();
         },
         "lcom.wav",
         {"info/ycs.wav", "info/lvl.wav"}},
    };
    for (const CutCase& c : cases) {
        GameTable table(1);
        const int64_t startedAt = table.now();
        bool cutSent = false;
        // The hook sees every sound that starts. The first time the case's sound starts, a Tab is
        // queued 50 ms later so the cut lands while that sound is playing, and cutSent keeps it to
        // a single Tab.
        table.game.sim.audio.onPlay([&](const std::string& name) {
            if (!cutSent && name == c.cutDuring) {
                table.game.sim.pump.keyDownAt(table.now() + 50, vk::Tab);
                cutSent = true;
            }
        });
        c.speak(table);
        const int64_t doneAt = table.now();

        ASSERT_TRUE(cutSent) << c.what;
        const auto cut = table.events(Op::Play, c.cutDuring, startedAt);
        ASSERT_FALSE(cut.empty()) << c.what;
        // The speaking call returns exactly when the Tab arrives, 50 ms after the cut sound began,
        // which shows that the wait ends at once rather than at the end of the message.
        EXPECT_EQ(doneAt, cut[0].atMs + 50) << c.what << ": play goes on as the cut comes";
        for (const std::string& name : c.notHeard)
            EXPECT_THAT(table.events(Op::Play, name, cut[0].atMs), IsEmpty()) << c.what << ": " << name;
        EXPECT_EQ(table.form.place(), Place::Game) << c.what;
    }
}

TEST(MessageKeys, ACutLevelChangeStillMovesToTheNextLevelAndChargesTheBrokenGifts) {
    GameTable table(1);
    table.form.field.bgifts = 2;
    table.form.field.score = 100;
    table.form.field.cgifts = 20;
    // Tab is queued 10 ms ahead so it cuts the level report almost as it starts. The checks show
    // the level still advances, the 2 broken gifts still lower the score, the 20 caught are
    // totalled, and the drop timer runs at the new level's interval.
    table.game.sim.pump.keyDownAt(table.now() + 10, vk::Tab);
    table.form.game.completeLevel();
    EXPECT_EQ(table.form.field.level, 2);
    EXPECT_LT(table.form.field.score, 100);
    EXPECT_EQ(table.form.field.tcgifts, 20);
    EXPECT_TRUE(table.form.game.tmrDropAGift->enabled());
    EXPECT_EQ(table.form.game.tmrDropAGift->interval(), table.form.field.dropInterval);
}

TEST(MessageKeys, TabWithNothingBeingSaidDoesNothing) {
    GameTable table(1);
    table.runFor(500);
    // The 500 ms wait lets the level announcement finish, so nothing is being said when Tab comes.
    const int64_t pressedAt = table.now();
    table.press(vk::Tab);
    EXPECT_THAT(saidSince(table, pressedAt), IsEmpty());
    EXPECT_EQ(table.form.place(), Place::Game);
}

}  // namespace
}  // namespace tinselor::testing
