#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/keys.h"
#include "scores/online_game.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAre;

const std::string Held = littleEndian(300);

// What h.tsl held each time a sound started: what a kill (SIGKILL, a crash, a power cut) at that
// moment would leave for the next start, since nothing else runs before the process is gone.
class PendingFileWatch {
public:
    explicit PendingFileWatch(SimGame& game) : game_(game) {
        game.sim.audio.onPlay([this](const std::string& name) { seen_.push_back({name, now()}); });
    }
    std::optional<std::string> now() const {
        if (!game_.program.exists("data/h.tsl")) return std::nullopt;
        return game_.program.readFile("data/h.tsl");
    }
    struct Moment {
        std::string sound;
        std::optional<std::string> file;
    };
    const std::vector<Moment>& seen() const { return seen_; }

private:
    SimGame& game_;
    std::vector<Moment> seen_;
};

std::string shown(const std::optional<std::string>& file) { return file ? "held" : "none"; }

TEST(PendingScoreSurvival, AHeldScoreStaysOnDiskUntilItIsPostedOrDropped) {
    struct Case {
        const char* what;
        int16_t question;                 // answer to "post the held score now?"
        int16_t confirmation;             // answer to "are you sure?", 0 when not asked
        const char* serviceAnswer;        // nullptr: the service cannot be reached
        const char* lastSoundWhileHeld;   // nullptr: held to the end
    };
    const Case cases[] = {
        {"kept for later", vk::N, 0, nullptr, nullptr},
        {"dropped at the confirmation", vk::Y, vk::N, nullptr, "spost/ayc.wav"},
        {"post failed", vk::Y, vk::Y, nullptr, nullptr},
        {"post refused by the service", vk::Y, vk::Y, "-1", nullptr},
        {"posted", vk::Y, vk::Y, "1", "spost/yss.wav"},
    };
    for (const Case& c : cases) {
        SimGame game;
        game.program.writeFile("data/h.tsl", Held);
        PendingFileWatch watch(game);
        if (c.serviceAnswer) game.sim.http.answer(postUrl(kEasyBoardId, "Tester", 300), c.serviceAnswer);
        game.sim.pump.whenPlays("info/pf1.wav", c.question);
        if (c.confirmation) game.sim.pump.whenPlays("spost/ayc.wav", c.confirmation);
        game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
        EXPECT_EQ(game.run(), 0) << c.what;

        bool stillHeld = true;
        for (const auto& moment : watch.seen()) {
            EXPECT_EQ(shown(moment.file), stillHeld ? "held" : "none") << c.what << ", at " << moment.sound;
            if (moment.file) {
                EXPECT_EQ(*moment.file, Held) << c.what << ", at " << moment.sound;
            }
            if (c.lastSoundWhileHeld && moment.sound == c.lastSoundWhileHeld) stillHeld = false;
        }
        EXPECT_EQ(shown(watch.now()), stillHeld ? "held" : "none") << c.what << ", after the orderly exit";
        EXPECT_FALSE(game.program.exists("data/h.tsl.tmp")) << c.what;
    }
}

TEST(PendingScoreSurvival, AScoreThatFailsToPostIsOnDiskFromTheMomentItIsHeld) {
    SimGame game;
    PendingFileWatch watch(game);
    chooseMainEntry(game, 5);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    runAfterAGame(game, 1200);

    // Written as soon as the player has heard that the post failed, and held from then on.
    bool failureHeard = false;
    for (const auto& moment : watch.seen()) {
        EXPECT_EQ(shown(moment.file), failureHeard ? "held" : "none") << moment.sound;
        if (moment.file) {
            EXPECT_EQ(*moment.file, littleEndian(1200)) << moment.sound;
        }
        if (moment.sound == "spost/err.wav") failureHeard = true;
    }
    EXPECT_TRUE(failureHeard);
    EXPECT_EQ(watch.now(), littleEndian(1200));
}

TEST(PendingScoreSurvival, AFileThatCannotBeReadIsKeptAndThePlayerIsTold) {
    struct Case {
        const char* what;
        bool folder;
        std::string bytes;
    };
    const Case cases[] = {
        {"too short for a score", false, std::string("\x07\x00", 2)},
        {"empty", false, ""},
        {"refused by the system", true, ""},
    };
    for (const Case& c : cases) {
        SimGame game;
        if (c.folder) {
            std::filesystem::create_directories(game.program.dataFile("h.tsl"));
        } else {
            game.program.writeFile("data/h.tsl", c.bytes);
        }
        game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(game.run(), 0) << c.what;
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("h.tsl")) << c.what;

        EXPECT_THAT(game.played(), ElementsAre("info/psu.wav", "intro.mp3", "menu/menu.wav", "menu/mainintro.wav",
                                               "menu/main1.wav"))
            << c.what;
        EXPECT_FALSE(game.form->scoreBook.pendingScoreFlag) << c.what;
        if (c.folder) {
            EXPECT_TRUE(std::filesystem::is_directory(game.program.dataFile("h.tsl"))) << c.what;
        } else {
            EXPECT_EQ(game.program.readFile("data/h.tsl"), c.bytes) << c.what;
        }
    }
}

TEST(PendingScoreSurvival, APendingScoreThatCannotBeWrittenIsToldAfterTheFailedPost) {
    SimGame game;
    // The temporary file of the atomic save cannot be made where a folder stands.
    std::filesystem::create_directories(game.program.dataFile("h.tsl.tmp"));
    chooseMainEntry(game, 5);
    game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
    game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
    ::testing::internal::CaptureStderr();
    runAfterAGame(game, 1200);
    ::testing::internal::GetCapturedStderr();

    const std::vector<std::string> heard = game.playedFrom("spost/ayc.wav");
    ASSERT_GE(heard.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(heard.begin(), heard.begin() + 4),
                ElementsAre("spost/ayc.wav", "spost/ppw.wav", "spost/err.wav", "info/psn.wav"));
    EXPECT_TRUE(game.form->scoreBook.pendingScoreFlag) << "still held in memory, and tried again at the exit";
    EXPECT_FALSE(game.program.exists("data/h.tsl"));
}

}  // namespace
}  // namespace tinselor::testing
