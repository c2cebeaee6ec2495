#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menus/menu_rig.h"
#include "platform/keys.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAreArray;

// Each entry of the main menu, and each difficulty, leads its host to one action and no other.
TEST(MainMenuHost, EachEntryAndDifficultyAsksTheHostForItsOwnAction) {
    struct Cue {
        const char* recording;
        int16_t key;
    };
    const struct {
        std::vector<Cue> keys;
        std::vector<std::string> asked;
    } cases[] = {
        {{{"menu/main1.wav", vk::Return}, {"menu/dif1.wav", vk::Return}}, {"begin game 1"}},
        {{{"menu/main1.wav", vk::Return}, {"menu/dif1.wav", vk::Down}, {"menu/dif2.wav", vk::Return}},
         {"begin game 2"}},
        {{{"menu/main1.wav", vk::Down}, {"menu/main2.wav", vk::Down}, {"menu/main3.wav", vk::Return}},
         {"read local scores"}},
        {{{"menu/main1.wav", vk::End}, {"menu/main6.wav", vk::Up}, {"menu/main5.wav", vk::Up},
          {"menu/main4.wav", vk::Return}},
         {"open online boards"}},
        {{{"menu/main1.wav", vk::End}, {"menu/main6.wav", vk::Return}}, {"shut down 0"}},
        {{{"menu/main1.wav", vk::Return}, {"menu/dif1.wav", vk::End}, {"menu/rtpm.wav", vk::Return},
          {"menu/mainintro.wav", vk::Down}, {"menu/main1.wav", vk::Down}, {"menu/main2.wav", vk::Down},
          {"menu/main3.wav", vk::Return}},
         {"read local scores"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.front() + " after " + std::to_string(c.keys.size()) + " keys");
        MenuRig rig;
        for (const Cue& cue : c.keys) rig.world.sim.pump.whenPlays(cue.recording, cue.key);
        rig.runMainMenu();
        EXPECT_THAT(rig.host.asked, ElementsAreArray(c.asked));
        EXPECT_EQ(rig.world.sim.pump.cuesLeft(), 0u) << "every key was heard";
    }
}

// The game music is not playing in the menus, so its new level is heard as a tick the host plays;
// every other option is heard without it.
TEST(OptionsListHost, OnlyTheGameMusicLevelAsksTheHostForATickAtEachChange) {
    for (int32_t item = 1; item <= 8; ++item) {
        MenuRig rig;
        for (int32_t direction : {-1, 1, -1}) rig.optionsList.changeOption(item, direction);
        const size_t ticks = item == 3 ? 3 : 0;
        EXPECT_EQ(rig.host.asked, std::vector<std::string>(ticks, "tick at music level")) << "item " << item;
    }
}

}  // namespace
}  // namespace tinselor::testing
