/*
 * Tests SoundEngine and its handles inside a SimGame, whose clock moves only as the pump waits.
 * The length of a sound therefore shows as time on the clock, and every play, pan and volume
 * appears as a recorded audio event. The tests read those events and the clock rather than any
 * sound output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "audio/sound_engine.h"
#include "audio/sound_names.h"
#include "platform/keys.h"
#include "platform/program_exit.h"
#include "support/sim_game.h"
#include "support/temp_dir.h"

namespace tinselor::testing {
namespace {

TEST(SoundHandle, ReportsStoppedPlayingOnceAndLooping) {
    SimGame game;
    MainForm& form = game.formWithoutStartUp();
    SoundHandle sound = form.soundEngine().LoadSound(game.sounds() + "/menu/main1.wav");
    // GetStatus reads 0 when stopped, 1 when playing once and 5 when looping.
    EXPECT_EQ(sound->GetStatus(), 0);
    EXPECT_EQ(sound->GetFrequency(), 44100);
    sound->Play(Sound::PlayOnce);
    EXPECT_EQ(sound->GetStatus(), 1);
    sound->Play(Sound::PlayLooping);
    EXPECT_EQ(sound->GetStatus(), 5);
    sound->Stop();
    EXPECT_EQ(sound->GetStatus(), 0);
}

TEST(SoundHandle, PlayAndWaitEndsWithAOneShotAndAtOnceForALoop) {
    SimGame game;
    MainForm& form = game.formWithoutStartUp();
    form.playback.playAndWait(form.sounds.oneplay, game.sounds() + "/menu/main1.wav");
    // playAndWait returns once the one-shot prompt ends, after PromptMs of simulated time.
    EXPECT_EQ(game.sim.clock.nowMs(), FixtureProgram::PromptMs);
    EXPECT_EQ(form.sounds.oneplay->GetStatus(), 0);

    form.sounds.oneplay->Play(Sound::PlayLooping);
    // Waiting on a looping sound returns at once, leaving the clock where it was.
    form.playback.waitWhilePlaying(form.sounds.oneplay);
    EXPECT_EQ(game.sim.clock.nowMs(), FixtureProgram::PromptMs);
}

TEST(SoundHandle, StopThenPlayContinuesWhereItStoppedAtItsRate) {
    SimGame game;
    MainForm& form = game.formWithoutStartUp();
    form.sounds.oneplay =
        form.soundEngine().LoadSound(game.sounds() + "/menu/main1.wav");  // 200 ms at 44100 Hz
    // At double rate the 200 ms file lasts 100 ms.
    form.sounds.oneplay->SetFrequency(88200);
    form.sounds.oneplay->Play(Sound::PlayOnce);
    // The key event at 50 ms is what makes the pump's wait return there, with the sound half done.
    game.sim.pump.keyDownAt(50, 0);  // something to wake the pump half-way
    game.sim.pump.wait();
    // Stopping keeps the place in the sound. The clock then moves on to 1000 ms with nothing
    // playing.
    form.sounds.oneplay->Stop();
    game.sim.pump.keyDownAt(1000, 0);
    game.sim.pump.wait();
    form.sounds.oneplay->Play(Sound::PlayOnce);
    form.playback.waitWhilePlaying(form.sounds.oneplay);
    // 100 ms of sound at double speed: 50 ms before the stop and 50 ms after.
    EXPECT_EQ(game.sim.clock.nowMs(), 1050);
    EXPECT_EQ(form.sounds.oneplay->GetFrequency(), 88200);
}

TEST(SoundHandle, ReplacingTheHandleInASlotSilencesTheOldOne) {
    SimGame game;
    MainForm& form = game.formWithoutStartUp();
    form.sounds.speech = form.soundEngine().LoadSound(game.sounds() + "/menu/menu.wav");
    form.sounds.speech->Play(Sound::PlayLooping);
    // Assigning a new handle to the slot drops the old one, and that stops its loop.
    form.sounds.speech = form.soundEngine().LoadSound(game.sounds() + "/menu/main1.wav");
    EXPECT_TRUE(game.sim.audio.playing().empty());
}

TEST(SoundHandle, AFileOnceLoadedIsNotReadAgainAfterItsHandlesAreGone) {
    SimGame game;
    MainForm& form = game.formWithoutStartUp();
    const std::string path = game.sounds() + "/menu/main1.wav";
    form.sounds.oneplay = form.soundEngine().LoadSound(path);
    form.sounds.oneplay.reset();
    // The second LoadSound is served from the decoded copy, so the removed file is never read.
    game.removeSound("menu/main1.wav");  // a second read would now fail and end the game
    form.sounds.oneplay = form.soundEngine().LoadSound(path);
    form.sounds.oneplay->Play(Sound::PlayOnce);
    EXPECT_EQ(form.sounds.oneplay->GetStatus(), 1);
}

// Game sounds are decoded at game start: removing the files afterwards must not matter to the
// keys that play them, while the skipped folder and a file that cannot be loaded stay unread.
TEST(SoundHandle, PreloadedFilesAreNeverReadAgainAndSkippedFoldersAreNotLoaded) {
    SimGame game;
    MainForm& form = game.formWithoutStartUp();
    game.writeFile("sounds/whiphit.wav", "not a wave file");

    // Every game file outside the skipped menu folder is decoded here. All files in sounds::all
    // are then removed from disk.
    form.soundEngine().PreloadSounds({"menu"});
    for (const sounds::File& file : sounds::all) game.removeSound(std::string(file.path));

    // Plain, gift and info sounds still load and play from the preloaded copies.
    for (const char* name : {sounds::whipmiss, sounds::gifts::gift1, sounds::info::lvl}) {
        SCOPED_TRACE(name);
        form.sounds.oneplay = form.soundEngine().LoadSound(game.sounds() + "/" + name);
        form.sounds.oneplay->Play(Sound::PlayOnce);
        EXPECT_EQ(form.sounds.oneplay->GetStatus(), 1);
    }
    // main1 was skipped, and whiphit could not be decoded at preload, so neither was kept. Loading
    // them now needs the removed files and ends with ProgramExit.
    for (const char* name : {sounds::menu::main1, sounds::whiphit})
        EXPECT_THROW(form.soundEngine().LoadSound(game.sounds() + "/" + name), ProgramExit) << name;
}

TEST(PanToSquare, PansByTwoHundredPerSquareFromThePlayerAtFullVolume) {
    // Pan is 200 per square of distance from the player. Square 14 from 15 is one to the left,
    // giving -200, and 1 from 30 is 29 squares, giving -5800.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        {15, 15, 0}, {14, 15, -200}, {16, 15, 200}, {1, 30, -5800}, {30, 1, 5800}, {1, 1, 0},
    };
    for (const auto& [square, player, pan] : cases) {
        SimGame game;
        MainForm& form = game.formWithoutStartUp();
        SoundHandle sound = form.soundEngine().LoadSound(game.sounds() + "/menu/main1.wav");
        sound->SetVolume(-3000);
        SoundEngine::PanToSquare(*sound, square, player);
        const auto& events = game.sim.audio.events();
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - 2].op, sim::AudioEvent::Op::SetPan);
        EXPECT_EQ(events[events.size() - 2].value, pan) << square << " from " << player;
        EXPECT_EQ(events.back().op, sim::AudioEvent::Op::SetVolume);
        // After the pan, the volume is set back to 0 whatever it was before.
        EXPECT_EQ(events.back().value, 0);
    }
    // Far off the board, -100 from 30 would be -26000, which clamps to -10000.
    EXPECT_EQ(panForSquare(-100, 30), -10000);
}

TEST(SoundKinds, EachRecordingIsHeardAtTheLevelOfItsGroup) {
    // menu/menu.wav is menu music while the other menu files are speech. Cue files are split
    // between game music and effects by name.
    const std::pair<const char*, SoundKind> cases[] = {
        {"info/lvl.wav", SoundKind::Speech},      {"numbers/12.wav", SoundKind::Speech},
        {"spost/pen.wav", SoundKind::Speech},     {"menu/main1.wav", SoundKind::Speech},
        {"help/game.wav", SoundKind::Speech},     {"menu/menu.wav", SoundKind::MenuMusic},
        {"background.wav", SoundKind::GameMusic}, {"cues/musictick.wav", SoundKind::GameMusic},
        {"gifts/gift1.wav", SoundKind::Effect},   {"whiphit.wav", SoundKind::Effect},
        {"cues/bump.wav", SoundKind::Effect},     {"giftalarm.wav", SoundKind::Effect},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(soundKindOf(name), kind) << name;
}

TEST(SoundKinds, AGroupsLevelLowersEveryVolumeTheGameSetsAndCanChangeWhileItPlays) {
    SimGame game;
    MainForm& form = game.formWithoutStartUp();
    // The Effect level shows on every volume set on an effect sound: -600 at load from the level
    // alone, then -1600 for SetVolume(-1000). The trim's event comes third.
    form.soundEngine().setLevel(SoundKind::Effect, -600);
    SoundHandle gift = form.soundEngine().LoadSound(game.sounds() + "/gifts/gift1.wav");
    SoundHandle prompt = form.soundEngine().LoadSound(game.sounds() + "/info/lvl.wav");
    gift->SetVolume(-1000);
    gift->SetTrim(-200);
    std::vector<int64_t> giftVolumes;
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == sim::AudioEvent::Op::SetVolume) {
            // The speech prompt loaded alongside sets no volume, because speech has its own level,
            // left at full here.
            EXPECT_EQ(e.name, "gifts/gift1.wav") << "speech is at its own level, full here";
            giftVolumes.push_back(e.value);
        }
    }
    EXPECT_THAT(giftVolumes, ::testing::ElementsAre(-600, -1600, -1200));
}

TEST(Trace, WritesALinePerEventWithTheTimeFirst) {
    SimGame game;
    TempDir folder;
    const std::string traceFile = folder.file("trace.txt").string();
    ASSERT_TRUE(game.sim.trace.open(traceFile));
    // The Down press at 100 ms is traced as key down, then key up 30 ms later.
    game.sim.pump.pressAt(100, vk::Down);
    // End at the first menu prompt and Return at main6 lead to the exiting prompt that the last
    // check looks for.
    game.sim.pump.whenPlays("menu/main1.wav", vk::End, 0, 10);
    game.sim.pump.whenPlays("menu/main6.wav", vk::Return, 0, 10);
    game.run();
    std::ifstream in(traceFile);
    std::stringstream text;
    text << in.rdbuf();
    const std::string trace = text.str();
    // Each trace line starts with the time in ms, then the event and its values.
    EXPECT_NE(trace.find("100 key down 40 0\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("130 key up 40 0\n"), std::string::npos);
    EXPECT_NE(trace.find(" place intro\n"), std::string::npos);
    EXPECT_NE(trace.find("1500 play menu/menu.wav flags=1 pan=0 vol=0 freq=44100\n"), std::string::npos);
    EXPECT_NE(trace.find(" stop menu/main6.wav\n"), std::string::npos);
    EXPECT_NE(trace.find(" play menu/exiting.wav flags=0"), std::string::npos);
}

}  // namespace
}  // namespace tinselor::testing
