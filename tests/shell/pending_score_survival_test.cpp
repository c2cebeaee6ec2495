/*
 * Checks that a score waiting to be posted survives in h.tsl at every moment it should, and is
 * gone once posted or dropped. A watcher samples the file at each sound start, standing in for a
 * kill at that moment. Further tests cover a score whose post fails, unreadable files and writes
 * that fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/file_limits.h"
#include "platform/keys.h"
#include "scores/online_game.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The file bytes of a held score of 300.
const std::string Held = littleEndian(300);

// What h.tsl held each time a sound started: what a kill (SIGKILL, a crash, a power cut) at that
// moment would leave for the next start, since nothing else runs before the process is gone.
class PendingFileWatch {
public:
    explicit PendingFileWatch(SimGame& game) : game_(game) {
        // Registers a play callback, so the watcher must be built before the game runs; each later
        // sound start is then sampled.
        game.sim.audio.onPlay([this](const std::string& name) { seen_.push_back({name, now()}); });
    }
    // A missing file gives nullopt, kept apart from a file that exists but is empty.
    std::optional<std::string> now() const {
        if (!game_.fileExists("data/h.tsl")) return std::nullopt;
        return game_.readFile("data/h.tsl");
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

// Turns presence into a word so failures read as held or none; the contents are compared
// separately.
std::string shown(const std::optional<std::string>& file) { return file ? "held" : "none"; }

TEST(PendingScoreSurvival, AHeldScoreStaysOnDiskUntilItIsPostedOrDropped) {
    struct Case {
        const char* what;
        int16_t question;                // answer to "post the held score now?"
        int16_t confirmation;            // answer to "are you sure?", 0 when not asked
        const char* serviceAnswer;       // nullptr: the service cannot be reached
        const char* lastSoundWhileHeld;  // nullptr: held to the end
        bool diskFull = false;           // from the start: nothing can be written
    };
    // Only dropping the score at the confirmation and a successful post remove the file. Keeping
    // it for later, a failed or refused post, and a full disk all leave it held to the end.
    const Case cases[] = {
        {"kept for later", vk::N, 0, nullptr, nullptr},
        {"dropped at the confirmation", vk::Y, vk::N, nullptr, "spost/ayc.wav"},
        {"post failed", vk::Y, vk::Y, nullptr, nullptr},
        {"post failed on a full disk", vk::Y, vk::Y, nullptr, nullptr, true},
        {"kept for later on a full disk", vk::N, 0, nullptr, nullptr, true},
        {"post refused by the service", vk::Y, vk::Y, "-1", nullptr},
        {"posted", vk::Y, vk::Y, "1", "spost/yss.wav"},
    };
    for (const Case& c : cases) {
        SimGame game;
        game.writeFile("data/h.tsl", Held);
        game.sim.files.setFull(c.diskFull);
        PendingFileWatch watch(game);
        // Without a scripted answer the post gets none, which stands for an unreachable service.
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
            // The flag turns off only after this moment is checked. So the named sound itself must
            // still find the file, and each later sound must not.
            if (c.lastSoundWhileHeld && moment.sound == c.lastSoundWhileHeld) stillHeld = false;
        }
        EXPECT_EQ(shown(watch.now()), stillHeld ? "held" : "none") << c.what << ", after the orderly exit";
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
        // Set after the check, so the failure sound's own start must still find no file.
        if (moment.sound == "spost/err.wav") failureHeard = true;
    }
    EXPECT_TRUE(failureHeard);
    // After the orderly exit the file still holds 1200.
    EXPECT_EQ(watch.now(), littleEndian(1200));
}

TEST(PendingScoreSurvival, AFileThatCannotBeReadIsKeptAndThePlayerIsTold) {
    enum class Kind { File, Folder, Fifo };
    struct Case {
        const char* what;
        Kind kind;
        std::string bytes;
    };
    // Two bytes are too short for a score, an empty file is refused too, a folder in the file's
    // place is refused by the system, and a FIFO is not read at all.
    const Case cases[] = {
        {"too short for a score", Kind::File, std::string("\x07\x00", 2)},
        {"empty", Kind::File, ""},
        {"refused by the system", Kind::Folder, ""},
        {"a FIFO, which would wait for a writer for ever", Kind::Fifo, ""},
    };
    for (const Case& c : cases) {
        SimGame game;
        // A folder in the file's place is one the system refuses to read.
        if (c.kind == Kind::Fifo)
            game.sim.files.putNonRegular(game.dir() + "/data/h.tsl");
        else
            game.writeFile(c.kind == Kind::Folder ? "data/h.tsl/inside" : "data/h.tsl", c.bytes);
        game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
        EXPECT_EQ(game.run(), 0) << c.what;
        // Exactly one warning is expected, and it names h.tsl.
        EXPECT_THAT(game.sim.diagnostics.warnings, ElementsAre(HasSubstr("h.tsl"))) << c.what;

        // Start-up goes on as usual after info/psu.wav, with no question about a held score.
        EXPECT_THAT(game.played(),
                    ElementsAre("info/psu.wav", "intro.mp3", "menu/menu.wav", "menu/mainintro.wav", "menu/main1.wav"))
            << c.what;
        EXPECT_FALSE(game.form->scoreBook.holdsPendingScore()) << c.what;
        if (c.kind == Kind::Fifo) {
            // The FIFO is still reported as not a regular file, so it was neither removed nor
            // replaced.
            EXPECT_THAT(game.sim.files.read(game.dir() + "/data/h.tsl").error, HasSubstr(kNotARegularFile))
                << "left in its place";
        } else {
            // The other cases find the bytes exactly as they were written.
            EXPECT_EQ(game.readFile(c.kind == Kind::Folder ? "data/h.tsl/inside" : "data/h.tsl"), c.bytes) << c.what;
        }
    }
}

TEST(PendingScoreSurvival, APendingScoreThatCannotBeWrittenIsToldAndKeptForTheExit) {
    struct Case {
        const char* what;
        bool diskFull;          // else only the first write fails
        bool roomAfterTelling;  // the disk has room again once the player has been told
    };
    const Case cases[] = {
        {"one write failed", false, false},
        {"disk full, then room", true, true},
        {"disk full to the end", true, false},
    };
    for (const Case& c : cases) {
        SimGame game;
        if (c.diskFull) {
            game.sim.files.setFull(true);
        } else {
            // Only the first write fails; later writes succeed.
            game.sim.files.failWrite(1);
        }
        std::optional<bool> heldWhenTold;
        // When info/psn.wav starts, records whether the file exists. In the room-again case it
        // also frees the disk at that moment.
        game.sim.audio.onPlay([&](const std::string& name) {
            if (name != "info/psn.wav") return;
            heldWhenTold = game.fileExists("data/h.tsl");
            if (c.roomAfterTelling) game.sim.files.setFull(false);
        });
        chooseMainEntry(game, 5);
        game.sim.pump.whenPlays("spost/ayc.wav", vk::Y);
        game.sim.pump.whenPlaysCloseWindow("menu/mainintro.wav");
        EXPECT_EQ(runAfterAGame(game, 1200), 0) << c.what;

        const std::vector<std::string> heard = game.playedFrom("spost/ayc.wav");
        ASSERT_GE(heard.size(), 4u) << c.what;
        EXPECT_THAT(std::vector<std::string>(heard.begin(), heard.begin() + 4),
                    ElementsAre("spost/ayc.wav", "spost/ppw.wav", "spost/err.wav", "info/psn.wav"))
            << c.what;
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "info/psn.wav"), 1) << c.what;
        // In every case the file is absent when the player is told.
        EXPECT_EQ(heldWhenTold, std::optional<bool>(false)) << c.what;
        EXPECT_TRUE(game.form->scoreBook.holdsPendingScore()) << c.what;
        EXPECT_EQ(game.form->scoreBook.pendingScore(), 1200) << c.what;

        // For example, "disk full to the end" has diskFull true and roomAfterTelling false.
        // Nothing is kept at exit, and the file reads back as empty text.
        const bool keptAtExit = !c.diskFull || c.roomAfterTelling;
        EXPECT_EQ(game.readFile("data/h.tsl"), keptAtExit ? littleEndian(1200) : "") << c.what;
        // The first warning is always given. When nothing is kept at exit, two more follow in this
        // order.
        std::vector<::testing::Matcher<const std::string&>> warned{HasSubstr("could not be kept either")};
        if (!keptAtExit) {
            warned.push_back(HasSubstr("local score table could not be saved"));
            warned.push_back(HasSubstr("score waiting to be posted could not be kept"));
        }
        EXPECT_THAT(game.sim.diagnostics.warnings, ::testing::ElementsAreArray(warned)) << c.what;
    }
}

}  // namespace
}  // namespace tinselor::testing
