#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "platform/keys.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAre;

// A save of a setting the keys changed: how many of their sounds had started by then, and what it
// kept.
struct SaveSeen {
    long soundsBefore;
    std::string kept;
    bool operator==(const SaveSeen& other) const { return soundsBefore == other.soundsBefore && kept == other.kept; }
};

void PrintTo(const SaveSeen& save, std::ostream* out) { *out << "{" << save.soundsBefore << ", " << save.kept << "}"; }

struct SettingKey {
    const char* what;
    std::vector<std::pair<const char*, int16_t>> toTheSetting;  // cues: when that sound plays, that key
    const char* ready;                                          // played once the keys can change it
    int16_t key;
    const char* heard;  // the sound a press starts first
    const char* setting;
};

const SettingKey SettingKeys[] = {
    {"End in a game",
     {{"menu/main1.wav", vk::Return}, {"menu/dif1.wav", vk::Return}},
     "numbers/1.wav",
     vk::End,
     "cues/musictick.wav",
     "bvol"},
    {"Left on the speech volume",
     {{"menu/main1.wav", vk::F3}, {"help/options.wav", vk::Down}},
     "help/opt_speechvol.wav",
     vk::Left,
     "help/opt_speechvol.wav",
     "speechvol"},
};

bool endsWith(const std::string& name, const std::string& end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// Runs the game to the setting, then `script` (given the pump), and gives every save of a value
// the keys made.
std::vector<SaveSeen> savesOfKeys(SimGame& game, const SettingKey& c,
                                  const std::function<void(sim::SimEventPump&)>& script) {
    for (const auto& [sound, key] : c.toTheSetting) game.sim.pump.whenPlays(sound, key, 0, 50);
    script(game.sim.pump);
    long heard = 0;
    long heardWhenReady = -1;
    game.sim.audio.onPlay([&](const std::string& name) {
        if (endsWith(name, c.heard)) ++heard;
        if (heardWhenReady < 0 && endsWith(name, c.ready)) heardWhenReady = heard;
    });
    std::vector<SaveSeen> saves;
    game.sim.settings.onSave = [&] {
        const std::string kept = game.sim.settings.saved("Quillmoor, QM", "Tinselor", c.setting, "0");
        if (kept != "0") saves.push_back(SaveSeen{heard - heardWhenReady, kept});
    };
    game.run();
    return saves;
}

TEST(SettingsSaving, KeysPressedInOneMillisecondAreEachHeardThenSavedOnceTogether) {
    for (const SettingKey& c : SettingKeys) {
        SimGame game;
        const std::vector<SaveSeen> saves = savesOfKeys(game, c, [&](sim::SimEventPump& pump) {
            pump.whenPlaysPressTogether(c.ready, {c.key, c.key, c.key}, 2000);
            pump.whenPlaysCloseWindow(c.heard, 5000);
        });
        EXPECT_THAT(saves, ElementsAre(SaveSeen{3, "-600"})) << c.what;
    }
}

TEST(SettingsSaving, AChangeRightBeforeTheWindowClosesIsKept) {
    for (const SettingKey& c : SettingKeys) {
        SimGame game;
        const std::vector<SaveSeen> saves = savesOfKeys(game, c, [&](sim::SimEventPump& pump) {
            pump.whenPlays(c.ready, c.key, 0, 2000);
            pump.whenPlaysCloseWindow(c.heard);
        });
        EXPECT_THAT(saves, ElementsAre(SaveSeen{1, "-200"})) << c.what;
    }
}

// A change of the options on a full disk, back to the main menu, and to the options and back again.
TEST(SettingsSaving, AChangeThatCouldNotBeSavedIsToldOnceBackInTheMainMenu) {
    for (const bool diskFull : {true, false}) {
        SimGame game;
        game.sim.settings.diskFull = diskFull;
        auto& pump = game.sim.pump;
        pump.whenPlays("menu/main1.wav", vk::F3, 0, 50);
        pump.whenPlays("help/options.wav", vk::Down, 0, 50);
        pump.whenPlays("help/opt_speechvol.wav", vk::Left, 0, 50);
        pump.whenPlays("help/opt_speechvol.wav", vk::Escape, 0, 50);
        pump.whenPlays("menu/main1.wav", vk::F3, 0, 50);
        pump.whenPlays("help/options.wav", vk::Escape, 0, 50);
        pump.whenPlaysCloseWindow("menu/main1.wav", 50);
        game.run();

        const std::vector<std::string> afterTheChange = game.playedFrom("help/opt_speechvol.wav");
        const auto told = std::find(afterTheChange.begin(), afterTheChange.end(), "info/snn.wav");
        EXPECT_EQ(std::count(afterTheChange.begin(), afterTheChange.end(), "info/snn.wav"), diskFull ? 1 : 0)
            << "disk full: " << diskFull;
        if (diskFull && told != afterTheChange.end()) {
            // Told before the main menu speaks again, not in the middle of the options.
            EXPECT_EQ(std::count(afterTheChange.begin(), told, "menu/main1.wav"), 0);
            EXPECT_EQ(std::count(told, afterTheChange.end(), "menu/main1.wav"), 2);
        }
        EXPECT_EQ(game.sim.settings.read("Quillmoor, QM", "Tinselor", "speechvol", ""), "-200")
            << "the change holds for the run either way";
    }
}

}  // namespace
}  // namespace tinselor::testing
