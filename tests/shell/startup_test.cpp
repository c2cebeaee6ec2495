/*
 * Checks the start-up sequence, the fatal end when a sound cannot be loaded, and which score-table
 * saves happen at shut-down, all on SimGame. Tests queue key presses, focus changes or a window
 * close on the first main-menu item, run the game and compare the sounds heard, their start times,
 * window decoration, dialogs, diagnostics and files. A held score lives in data/h.tsl as a
 * four-byte little-endian value built by littleEndian; the offer to use it comes after the intro,
 * and a refusal keeps it on disk. A failed sound load always shows one fatal message with its
 * reason and closes the sound output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/file_limits.h"
#include "platform/keys.h"
#include "platform/program_exit.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Writes the value's bytes lowest first, working on its unsigned form so negatives keep their
// two's-complement bits. For 70000, which is 0x00011170, the bytes are 70 11 01 00; for -5 they
// are FB FF FF FF.
std::string littleEndian(int32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    return bytes;
}

// Unlike the substring match in the player tests, this one matches only a name that ends with
// `name`; it returns -1 when none played.
int64_t firstPlayAt(const SimGame& game, const std::string& name) {
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == sim::AudioEvent::Op::Play && e.name.size() >= name.size() &&
            e.name.compare(e.name.size() - name.size(), name.size(), name) == 0)
            return e.atMs;
    }
    return -1;
}

TEST(StartUp, PlaysTheIntroThenOpensTheMainMenuAndDecoratesTheWindow) {
    SimGame game;
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);

    EXPECT_THAT(game.played(), ElementsAre("intro.mp3", "menu/menu.wav", "menu/mainintro.wav", "menu/main1.wav"));
    // The whole intro is heard when no key cuts it.
    EXPECT_EQ(firstPlayAt(game, "menu/menu.wav"), FixtureProgram::IntroMs);
    EXPECT_TRUE(game.sim.window.shown);
    EXPECT_EQ(game.sim.window.title, "Form1");
    ASSERT_EQ(game.sim.window.labels.size(), 2u);
    EXPECT_EQ(game.sim.window.labels[0].caption, "Merry");
    EXPECT_EQ(game.sim.window.labels[0].text.r, 255);
    EXPECT_EQ(game.sim.window.labels[1].caption, "Christmas");
    EXPECT_EQ(game.sim.window.labels[1].text.g, 255);
    EXPECT_EQ(game.sim.window.labels[1].fontSize, 72);
    // Start-up alone must not create a held-score file.
    EXPECT_FALSE(game.fileExists("data/h.tsl"));
}

TEST(StartUp, SpaceOrEnterCutsTheIntroWithoutChoosingFromTheMenu) {
    for (int16_t key : {vk::Space, vk::Return}) {
        SimGame game;
        // A key at 300 ms cuts the intro, so the menu sound starts then instead of at IntroMs.
        game.sim.pump.pressAt(300, key);
        game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
        EXPECT_EQ(game.run(), 0);
        EXPECT_EQ(firstPlayAt(game, "menu/menu.wav"), 300) << key;
        // The main menu's introduction is heard whole, then its first item.
        EXPECT_EQ(firstPlayAt(game, "menu/main1.wav"), 300 + 800) << key;
    }
}

TEST(StartUp, OtherKeysDoNotCutTheIntro) {
    SimGame game;
    // Down is pressed during the intro but is ignored, so the intro plays to its full length.
    game.sim.pump.pressAt(300, vk::Down);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    game.run();
    EXPECT_EQ(firstPlayAt(game, "menu/menu.wav"), FixtureProgram::IntroMs);
}

TEST(StartUp, AHeldScoreIsOfferedAfterTheIntroAndKeptWhenRefused) {
    SimGame game;
    // 70000 needs more than 16 bits, so a reader that kept only 16 bits would get a different
    // value.
    game.writeFile("data/h.tsl", littleEndian(70000));
    bool fileHeldDuringMenu = false;
    game.sim.audio.onPlay([&](const std::string& name) {
        // The file is checked just as the menu introduction starts, after the offer was refused.
        if (name == "menu/mainintro.wav") fileHeldDuringMenu = game.fileExists("data/h.tsl");
    });
    // Refuses the offer 100 ms after it starts playing.
    game.sim.pump.whenPlays("info/pf1.wav", vk::N, 0, 100);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);

    EXPECT_THAT(game.played(),
                ElementsAre("intro.mp3", "info/pf1.wav", "menu/menu.wav", "menu/mainintro.wav", "menu/main1.wav"));
    EXPECT_TRUE(fileHeldDuringMenu) << "a kill in the menu must not lose it";
    // Kept whole, though it does not fit in 16 bits.
    EXPECT_EQ(game.form->scoreBook.pendingScore(), 70000);
    // The file's bytes are unchanged, not rewritten in a narrower form.
    EXPECT_EQ(game.readFile("data/h.tsl"), littleEndian(70000));
}

TEST(StartUp, AHeldScoreAnsweredYesIsNotWrittenBack) {
    SimGame game;
    // A negative score is still offered; answering yes consumes it, so nothing is held and the
    // file is removed.
    game.writeFile("data/h.tsl", littleEndian(-5));
    game.sim.pump.whenPlays("info/pf1.wav", vk::Y);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_FALSE(game.form->scoreBook.holdsPendingScore());
    EXPECT_FALSE(game.fileExists("data/h.tsl"));
}

TEST(StartUp, DeletesALeftoverBackupOfTheProgram) {
    SimGame game;
    game.writeFile("tinsel.exe.bak", "old");
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    game.run();
    EXPECT_FALSE(game.fileExists("tinsel.exe.bak"));
}

TEST(StartUp, WithoutAnAudioDeviceEndsWithAnErrorAndWritesNothing) {
    SimGame game;
    game.sim.audio.failToOpen("no device");
    // Any nonzero exit code is accepted here; only the load-failure tests pin it to 1.
    EXPECT_NE(game.run(), 0);
    EXPECT_THAT(game.sim.diagnostics.warnings,
                ElementsAre(AllOf(HasSubstr("no sound output"), HasSubstr("no device"))));
    EXPECT_TRUE(game.played().empty());
    // The failure comes before any file write is even attempted.
    EXPECT_THAT(game.sim.files.writesTried(), IsEmpty());
}

// Each missing file is needed at another step of start-up, before and after the score table
// is loaded.
TEST(LoadFailure, ShowsTheFatalMessageAndShutsDown) {
    // Each sound is needed at a different step; the nono name forces the name request, so the pen
    // sound is loaded too.
    for (const char* missing : {"menu/mainintro.wav", "menu/menu.wav", "spost/pen.wav"}) {
        SimGame game;
        game.sim.settings.write("Quillmoor, QM", "Tinselor", "username", "nono");
        game.sim.dialogs.answer("Alice");
        game.removeSound(missing);
        // Exit code 1 marks the fatal load error.
        EXPECT_EQ(game.run(), 1) << missing;
        // Exactly one message is shown, so a failed load is not reported twice.
        ASSERT_EQ(game.sim.dialogs.messages().size(), 1u) << missing;
        const auto& [title, text] = game.sim.dialogs.messages()[0];
        EXPECT_EQ(title, "LoadSound() fatal error!");
        EXPECT_THAT(text,
                    StartsWith("We're sorry, but an error has occured in LoadSound(). Number: 53. Description: "));
        EXPECT_THAT(text, HasSubstr(missing));
        EXPECT_THAT(text, EndsWith(". Press enter to quit."));
        // The shut-down runs even on this path and closes the sound output.
        EXPECT_FALSE(game.sim.audio.isOpen()) << "the sound output is closed by the shut-down";
    }
}

TEST(LoadFailure, DamagedRecordingsEndTheGameTheSameWay) {
    // A header cut short, bytes that are not a sound, and an empty file must all fail at load, not
    // later when played.
    const std::pair<const char*, std::string> damaged[] = {
        {"truncated", "RIFF\x24\x00\x00\x00WAVEfmt "},
        {"garbage", "this is not a sound at all"},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : damaged) {
        SimGame game;
        game.writeFile("sounds/menu/mainintro.wav", bytes);
        EXPECT_EQ(game.run(), 1) << what;
        ASSERT_EQ(game.sim.dialogs.messages().size(), 1u) << what;
        EXPECT_EQ(game.sim.dialogs.messages()[0].first, "LoadSound() fatal error!");
    }
}

// Whatever stops a recording being read, the player hears the one fatal message, with the reason.
TEST(LoadFailure, ARecordingThatCannotBeReadEndsTheGameWithTheReason) {
    // Each case spoils the menu introduction in a way the file can still be found but not read,
    // giving error number 75 rather than the 53 of a missing file.
    const struct {
        const char* what;
        std::function<void(SimGame&)> spoil;
        const char* reason;
    } cases[] = {
        {"a FIFO", [](SimGame& game) { game.sim.files.putNonRegular(game.sounds() + "/menu/mainintro.wav"); },
         kNotARegularFile},
        {"a folder", [](SimGame& game) { game.writeFile("sounds/menu/mainintro.wav/inside", ""); }, "Is a directory"},
    };
    for (const auto& c : cases) {
        SimGame game;
        c.spoil(game);
        EXPECT_EQ(game.run(), 1) << c.what;
        ASSERT_EQ(game.sim.dialogs.messages().size(), 1u) << c.what;
        const auto& [title, text] = game.sim.dialogs.messages()[0];
        EXPECT_EQ(title, "LoadSound() fatal error!");
        EXPECT_THAT(text, StartsWith("We're sorry, but an error has occured in LoadSound(). Number: 75. Description: "))
            << c.what;
        // The message names the full path and the system's reason.
        EXPECT_THAT(text, AllOf(HasSubstr(game.sounds() + "/menu/mainintro.wav"), HasSubstr(c.reason))) << c.what;
        EXPECT_FALSE(game.sim.audio.isOpen()) << c.what;
    }
}

TEST(ShutDown, SavesALoadedScoreTableButNeverOneThatWasNotLoaded) {
    // A stored table whose check fails; its bytes must come back exactly if it was never loaded.
    const std::string stored = "1234\r\n\"Alice\",500,#2024-01-02#\r\n";
    {
        // The name request fails before the table is loaded: the stored table must survive.
        SimGame game;
        // The name request is forced and made to fail, by removing pen.wav, before the table is
        // loaded; version 1.22 keeps the file from being removed as old.
        game.sim.settings.write("Quillmoor, QM", "Tinselor", "username", "nono");
        game.sim.settings.write("Quillmoor, QM", "Tinselor", "version", "1.22");
        game.writeFile("data/hs.tsl", stored);
        game.removeSound("spost/pen.wav");
        EXPECT_EQ(game.run(), 1);
        EXPECT_EQ(game.readFile("data/hs.tsl"), stored);
    }
    {
        SimGame game;
        // With no stored table a fresh one is loaded, and shut-down saves it, starting with its
        // header line and a Nobody row.
        game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
        EXPECT_EQ(game.run(), 0);
        EXPECT_THAT(game.readFile("data/hs.tsl"), StartsWith("8839\r\n\"Nobody\",0,#1900-01-01#\r\n"));
    }
}

TEST(ShutDown, AScoreTableThatFailsItsCheckIsAnnouncedAndStartsAfresh) {
    SimGame game;
    // Setting version 1.22 means the table is read and rejected by its check, rather than removed
    // as old.
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "version", "1.22");
    game.writeFile("data/hs.tsl", "1234\r\n\"Alice\",500,#2024-01-02#\r\n");
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    game.run();
    EXPECT_EQ(game.played().front(), "info/isf.wav");
    // The rejected table is replaced in memory by a fresh one whose first row is Nobody.
    EXPECT_EQ(game.form->scoreBook.localScores.entries[0].name, "Nobody");
}

// Linked to /dev/zero the table would be read without end; it is refused as damaged instead.
TEST(ShutDown, AScoreTableThatIsADeviceIsAnnouncedAndReplacedByTheNextSave) {
    SimGame game;
    game.sim.settings.write("Quillmoor, QM", "Tinselor", "version", "1.22");
    // Puts a non-regular file where the table is read; it is refused before reading, with a
    // warning naming the reason.
    game.sim.files.putNonRegular(game.dir() + "/data/hs.tsl");
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);
    EXPECT_EQ(game.played().front(), "info/isf.wav");
    EXPECT_THAT(game.sim.diagnostics.warnings, Contains(HasSubstr(kNotARegularFile)));
    // Since nothing was loaded from it, the fresh table's save replaces the device entry with a
    // normal table file.
    EXPECT_THAT(game.readFile("data/hs.tsl"), StartsWith("8839\r\n"));
}

TEST(ShutDown, AScoreTableThatCannotBeSavedIsToldAfterAGameButNotAgainOnTheWayOut) {
    SimGame game;
    // Skips start-up and marks the table as loaded by hand, so that saving is allowed.
    MainForm& form = game.formWithoutStartUp();
    form.scoreBook.localScoresLoaded = true;
    // A full disk makes every save fail.
    game.sim.files.setFull(true);
    form.saveLocalScores();
    EXPECT_THAT(game.played(), ElementsAre("info/hsn.wav"));

    // Shut-down ends by throwing ProgramExit; it tries to save again and fails a second time.
    EXPECT_THROW(form.shutdown(), ProgramExit);
    EXPECT_THAT(game.sim.diagnostics.warnings,
                ElementsAre(HasSubstr("could not be saved"), HasSubstr("could not be saved")));
    EXPECT_THAT(game.played(), ElementsAre("info/hsn.wav"));
}

}  // namespace
}  // namespace tinselor::testing
