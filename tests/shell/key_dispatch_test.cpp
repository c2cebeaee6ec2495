/*
 * Checks what the form's key handlers do in each place. It covers which places record a pressed
 * key, that releasing Left or Right stops the walk timer, how Home and End step and save the game
 * music volume, and that Alt and Shift alone do nothing in a game. Each case builds a form without
 * its start-up, sets a place and calls the handler directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/keys.h"
#include "support/sim_game.h"

namespace tinselor::testing {
namespace {

TEST(KeyDispatch, WaitingScreensRecordEveryKeyAndOthersRecordNone) {
    // Menu, Intro and ScoreMenu record the key; the other six places do not.
    const std::pair<Place, bool> places[] = {
        {Place::Menu, true},       {Place::Intro, true},       {Place::ScoreMenu, true},
        {Place::None, false},      {Place::IfThenElse, false}, {Place::Stopped, false},
        {Place::TestSpeak, false}, {Place::Paused, false},     {Place::Game, false},
    };
    // The modifier keys themselves are included, each with its own shift bit, plus S with Shift
    // and Ctrl together.
    const std::pair<int16_t, int16_t> keys[] = {{vk::Down, 0},
                                                {vk::Control, shiftbit::Ctrl},
                                                {vk::Alt, shiftbit::Alt},
                                                {vk::S, shiftbit::Shift | shiftbit::Ctrl}};
    for (const auto& [place, records] : places) {
        for (const auto& [code, shift] : keys) {
            SimGame game;
            MainForm& form = game.formWithoutStartUp();
            form.setPlace(place);
            // The flag starts true so that a recording place can be seen clearing it.
            form.keys.HasAlreadyPressedKey = true;
            form.Form_KeyDown(code, shift);
            EXPECT_EQ(form.keys.keydown_k, records ? code : 0) << placeName(place) << " " << code;
            EXPECT_EQ(form.keys.keydown_s, records ? shift : 0) << placeName(place) << " " << code;
            EXPECT_EQ(form.keys.HasAlreadyPressedKey, !records) << placeName(place) << " " << code;
        }
    }
}

TEST(KeyDispatch, ReleasingLeftOrRightStopsTheWalkRepeatAnywhere) {
    for (Place place : {Place::Game, Place::Menu, Place::Stopped, Place::None}) {
        // Up is the contrast case: releasing it leaves the timer running.
        for (int16_t key : {vk::Left, vk::Right, vk::Up}) {
            SimGame game;
            MainForm& form = game.formWithoutStartUp();
            form.setPlace(place);
            form.game.tmrWalk->setEnabled(true);
            form.Form_KeyUp(key, 0);
            EXPECT_EQ(form.game.tmrWalk->enabled(), key == vk::Up) << placeName(place) << " " << key;
        }
    }
}

TEST(KeyDispatch, HomeAndEndStepTheGameMusicVolumeWithinItsRangeAndSaveIt) {
    struct Step {
        int32_t from;
        int16_t key;
        Place place;
        int32_t to;
    };
    // In a game, Home raises the level by 200 and End lowers it by 200, kept within 0 to -10000.
    // For example, -100 with Home gives 0, not 100. Outside a game nothing changes and nothing is
    // saved.
    const Step steps[] = {
        {-1000, vk::Home, Place::Game, -800},   {-1000, vk::End, Place::Game, -1200},
        {0, vk::Home, Place::Game, 0},          {-10000, vk::End, Place::Game, -10000},
        {-100, vk::Home, Place::Game, 0},       {-1000, vk::Home, Place::Menu, -1000},
        {-1000, vk::End, Place::Paused, -1000},
    };
    for (const Step& s : steps) {
        SimGame game;
        MainForm& form = game.formWithoutStartUp();
        // A music is loaded so that the new level has a sound to be set on.
        form.sounds.backgroundSound = form.soundEngine().LoadSound(game.sounds() + "/menu/menu.wav");
        form.sounds.bvol = s.from;
        form.setPlace(s.place);
        form.Form_KeyDown(s.key, 0);
        EXPECT_EQ(form.sounds.bvol, s.to) << s.from << " " << s.key;
        if (s.place == Place::Game) {
            EXPECT_EQ(game.sim.settings.read("Quillmoor, QM", "Tinselor", "bvol", "unset"), std::to_string(s.to));
            // The music's own level; a tick at that level follows it.
            const auto& events = game.sim.audio.events();
            // Searches from the newest event backwards for the last volume change on the music.
            const auto music = std::find_if(events.rbegin(), events.rend(), [](const sim::AudioEvent& e) {
                return e.op == sim::AudioEvent::Op::SetVolume && e.name == "menu/menu.wav";
            });
            ASSERT_NE(music, events.rend());
            EXPECT_EQ(music->value, s.to);
        } else {
            // Reading back the default "unset" shows that no bvol setting was written.
            EXPECT_EQ(game.sim.settings.read("Quillmoor, QM", "Tinselor", "bvol", "unset"), "unset");
        }
    }
}

TEST(KeyDispatch, AltAloneInAGameDoesNothingWhileTheSecretsAreOff) {
    SimGame game;
    MainForm& form = game.formWithoutStartUp();
    form.setPlace(Place::Game);
    form.Form_KeyDown(vk::Alt, shiftbit::Alt);
    form.Form_KeyDown(vk::Shift, shiftbit::Shift);  // no bonus square while the secrets are off
    // Not one audio event is expected, and the place stays unchanged.
    EXPECT_TRUE(game.sim.audio.events().empty());
    EXPECT_EQ(form.place(), Place::Game);
}

}  // namespace
}  // namespace tinselor::testing
