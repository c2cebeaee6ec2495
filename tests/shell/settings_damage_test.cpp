/*
 * Checks that the player's score files survive a damaged, unreadable or unwritable settings file,
 * both with a real key file on disk and with the simulated store. GameOnTheDisk runs the whole
 * form on the simulated platform but swaps in a KeyFileSettings over the fixture folder's
 * config/settings.ini and real DiskFiles, so reading and writing back really go through files.
 * writeScoreFiles lays down a saved table and both boards, and each damage case runs the game
 * twice against the same folder, comparing every score file byte for byte with the copy taken
 * before. A genuine old version is checked separately: it removes the old score files once, but
 * keeps a pending score.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/linux/disk_files.h"
#include "platform/linux/keyfile_settings.h"
#include "scores/local_score_table.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The three score files compared before and after each run.
const char* const ScoreFiles[] = {"data/hs.tsl", "data/hse.tsl", "data/hsi.tsl"};

// A player's score files as the game keeps them: a table with two games, and both boards.
void writeScoreFiles(const FixtureProgram& program) {
    // The table is reset first so it holds its empty rows, and the two inserted games are then
    // saved through the real file code rather than written as bytes.
    LocalScoreTable table;
    table.reset();
    table.insert(ScoreEntry{"Ann", 1500, {2025, 12, 24, 18, 30, 5}});
    table.insert(ScoreEntry{"Bob", 900, {2025, 12, 25, 9, 0, 0}});
    DiskFiles disk;
    std::string error;
    // ASSERT_TRUE in a void helper only ends this helper; the error text says why the save failed.
    ASSERT_TRUE(table.save(disk, program.dataFile("hs.tsl"), error)) << error;
    program.writeFile("data/hse.tsl",
                      "\"Ann,500|Cy,300|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0\"\n");
    program.writeFile("data/hsi.tsl",
                      "\"Dee,900|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0|nobody,0\"\n");
}

// The whole program on the simulated platform, but with the real settings file and the real
// files, all in the fixture's program folder on the disk.
class GameOnTheDisk {
public:
    // Only the fixture is held by reference; the fixture must outlive this object.
    explicit GameOnTheDisk(const FixtureProgram& program) : program(program) {}
    std::string settingsPath() const { return program.dir() + "/config/settings.ini"; }

    int run() {
        // A new settings object is made for each run, so the second start rereads what the first
        // one left on disk.
        settings = std::make_unique<KeyFileSettings>(settingsPath());
        const Platform& s = sim.platform();
        // The form keeps the platform it is given for its whole life.
        onDisk = std::make_unique<Platform>(Platform{s.clock, s.random, s.pump, s.window, s.dialogs, s.audio, s.speech,
                                                     s.http, *settings, s.trace, disk, s.diagnostics, s.paths});
        // Members are destroyed in reverse order, so the form goes before the platform copy and
        // the settings it refers to.
        form = std::make_unique<MainForm>(*onDisk);
        return runForm(*form, *onDisk);
    }

    std::vector<std::string> played() const {
        std::vector<std::string> names = sim.audio.played();
        for (std::string& name : names) {
            // Strips the fixture's sounds folder and its slash from each played path, so names
            // compare with the relative ones used in the cases; names outside that folder are left
            // as they are.
            if (name.rfind(program.sounds() + "/", 0) == 0) name = name.substr(program.sounds().size() + 1);
        }
        return names;
    }

    const FixtureProgram& program;
    // Built from the same program folder, so the simulated paths and the real files agree.
    sim::SimPlatform sim{program.dir()};
    DiskFiles disk;
    std::unique_ptr<KeyFileSettings> settings;
    std::unique_ptr<Platform> onDisk;
    std::unique_ptr<MainForm> form;
};

struct DamageCase {
    const char* what;
    const char* settings;  // the settings file's bytes; null: a folder in its place
    // The sounds expected at the very start of the first run, compared as a prefix of all that was
    // heard.
    std::vector<std::string> heardFirst;
    const char* name;  // as the game then knows the player
};

// A hand-edited settings file that the game's reading lost the version of deleted every score file.
TEST(SettingsDamage, ScoreFilesOutliveAnySettingsDamageOnTheRealDiskRunAfterRun) {
    // Only the group line missing its ] and the unreadable version line are announced as damaged,
    // with sfd.wav; the byte-order mark and the Latin-1 name load quietly and keep the saved name.
    // The folder in place of the file gives ssn.wav, then the name request, so the dialog answer
    // Cy becomes the name.
    const DamageCase cases[] = {
        {"a byte-order mark",
         "\xEF\xBB\xBF[Quillmoor, QM/Tinselor]\nusername=Ann\nversion=1.22\n",
         {"intro.mp3"},
         "Ann"},
        {"a group line that lost its ]",
         "[Quillmoor, QM/Tinselor\nusername=Ann\nversion=1.22\n",
         {"info/sfd.wav", "intro.mp3"},
         "Ann"},
        {"a version line that cannot be read",
         "[Quillmoor, QM/Tinselor]\nusername=Ann\nversion 1.22\n",
         {"info/sfd.wav", "intro.mp3"},
         "Ann"},
        {"a name in Latin-1",
         "[Quillmoor, QM/Tinselor]\nusername=Jos\xe9\nversion=1.22\n",
         {"intro.mp3"},
         "Jos\xc3\xa9"},
        {"a folder in the settings file's place",
         nullptr,
         {"info/ssn.wav", "spost/pna.wav", "help/firsttime.wav", "help/skipmusic.wav", "intro.mp3"},
         "Cy"},
    };
    // Each case gets a fresh program folder, so no case sees files a previous one left behind.
    for (const DamageCase& c : cases) {
        FixtureProgram program;
        writeScoreFiles(program);
        std::vector<std::string> before;
        for (const char* file : ScoreFiles) before.push_back(program.readFile(file));
        const std::string settingsPath = program.dir() + "/config/settings.ini";
        if (c.settings) {
            program.writeFile("config/settings.ini", c.settings);
        } else {
            // A folder at the file's path can be neither read nor written over as the settings
            // file.
            fs::create_directories(settingsPath);
        }
        // Two starts: a damaged file written back, or one that cannot be, must not cost the
        // scores the second time either.
        for (int start = 1; start <= 2; ++start) {
            GameOnTheDisk game(program);
            game.sim.dialogs.answer("Cy");
            game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(game.run(), 0) << c.what;
            ::testing::internal::GetCapturedStderr();
            for (size_t i = 0; i < std::size(ScoreFiles); ++i)
                EXPECT_EQ(program.readFile(ScoreFiles[i]), before[i]) << c.what << ", start " << start;
            EXPECT_EQ(game.form->userid, c.name) << c.what << ", start " << start;
            // The opening sounds are checked only on the first start; the second start only has to
            // keep the scores and the name.
            if (start > 1) continue;
            const std::vector<std::string> heard = game.played();
            // Guards the slice below, which would read past the end if fewer sounds had played
            // than expected.
            ASSERT_GE(heard.size(), c.heardFirst.size()) << c.what;
            EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + c.heardFirst.size()), c.heardFirst)
                << c.what;
        }
        // In the folder case the folder must still be there after both runs.
        EXPECT_TRUE(c.settings || fs::is_directory(settingsPath)) << c.what << ": never written over";
    }
}

TEST(SettingsDamage, ARealOldVersionInAWholeFileStillRemovesTheOldScoreFilesOnce) {
    FixtureProgram program;
    // The game is built before the files are written; the settings file is opened only when run is
    // called.
    GameOnTheDisk game(program);
    writeScoreFiles(game.program);
    // A whole, readable file with version 1.21 is treated as really old, unlike the damaged ones
    // above.
    game.program.writeFile("config/settings.ini", "[Quillmoor, QM/Tinselor]\nusername=Ann\nversion=1.21\n");
    // The held-score file is given four bytes so its size can be checked afterwards.
    game.program.writeFile("data/h.tsl", std::string("\x2c\x01\0\0", 4));
    // Declining the held-score offer keeps it on disk, so its survival shows the version cleanup
    // left it alone.
    game.sim.pump.whenPlays("info/pf1.wav", vk::N);
    game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
    EXPECT_EQ(game.run(), 0);

    EXPECT_FALSE(game.program.exists("data/hse.tsl"));
    EXPECT_FALSE(game.program.exists("data/hsi.tsl"));
    // The main table is rebuilt fresh, so the default Nobody rows appear and Ann's saved game is
    // gone.
    EXPECT_NE(game.program.readFile("data/hs.tsl").find("Nobody"), std::string::npos);
    EXPECT_EQ(game.program.readFile("data/hs.tsl").find("Ann"), std::string::npos) << "the old table is gone";
    EXPECT_EQ(game.program.readFile("data/h.tsl").size(), 4u) << "a score not yet posted outlives any version";
    // The settings are reread from disk with a new object, showing the version was saved as 1.22
    // and not just held in memory.
    EXPECT_EQ(KeyFileSettings(game.settingsPath()).read("Quillmoor, QM", "Tinselor", "version", ""), "1.22");
    EXPECT_THAT(game.played(), Not(Contains("info/sfd.wav")));
}

// The same paths in the simulation, where the store only reports how it loaded.
TEST(SettingsDamage, DamagedOrUnsavableSettingsAreToldOnceKeepTheScoresAndSayWhyTheNameIsAsked) {
    struct Case {
        SettingsLoad load;
        const char* told;
    };
    for (const Case& c : {Case{SettingsLoad::Damaged, "info/sfd.wav"}, Case{SettingsLoad::Unsavable, "info/ssn.wav"}}) {
        SimGame game;
        // Empties the simulated store, so no name is on file and the name is asked for after the
        // notice.
        game.sim.settings = {};
        game.sim.settings.load = c.load;
        // The board files are written in a shortened form here; they only have to exist
        // afterwards.
        game.writeFile("data/hse.tsl", "\"Ann,500|\"\n");
        game.writeFile("data/hsi.tsl", "\"Dee,900|\"\n");
        game.sim.dialogs.answer("Ann");
        game.sim.pump.whenPlaysCloseWindow("menu/main1.wav");
        EXPECT_EQ(game.run(), 0);
        // The notice comes first and is played once, before the reason the name is asked and the
        // first-run help.
        EXPECT_THAT(game.played(), ElementsAre(c.told, "spost/pna.wav", "help/firsttime.wav", "help/skipmusic.wav",
                                               "intro.mp3", "menu/menu.wav", "menu/mainintro.wav", "menu/main1.wav"));
        EXPECT_TRUE(game.fileExists("data/hse.tsl"));
        EXPECT_TRUE(game.fileExists("data/hsi.tsl"));
        EXPECT_EQ(game.sim.settings.read("Quillmoor, QM", "Tinselor", "version", ""), "1.22")
            << "once repaired, the settings must not call these files old";
    }
}

}  // namespace
}  // namespace tinselor::testing
