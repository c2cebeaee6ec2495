#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/linux/sdl_audio_output.h"
#include "support/scoped_env.h"
#include "support/wake_counter.h"

namespace tinselor {
namespace {

std::shared_ptr<const PcmSound> shortBeep() {
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = 22050;
    sound->samples.assign(2205, 3000);
    return sound;
}

// SDL's dummy driver runs the audio thread in real time with no sound card, as on CI.
TEST(SdlAudioOutput, OpensTheDummyDeviceAndReportsTheEndOfAPlay) {
    testing::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    testing::WakeCounter wakes;
    SdlAudioOutput output(wakes.callback());
    std::string error;
    ASSERT_TRUE(output.open(error)) << error;
    EXPECT_EQ(output.bufferFrames(), 256);
    auto voice = output.createVoice(shortBeep(), "beep");
    voice->play(false);
    ASSERT_TRUE(wakes.waitFor(1));
    EXPECT_FALSE(voice->playing());
    EXPECT_EQ(wakes.count(), 1);

    output.close();
    output.close();
    voice->play(false);  // a handle kept past close() stays harmless
    EXPECT_TRUE(output.open(error)) << error;
}

// A device that pulled silence before the game's first sound would make it wait out that silence.
TEST(SdlAudioOutput, PullsNothingBeforeTheFirstSoundAndCarriesItInTheFirstBlock) {
    testing::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    testing::WakeCounter wakes;
    SdlAudioOutput output(wakes.callback());
    std::atomic<int64_t> pulledBeforeFirstFrame{-1};
    output.observeFirstFrames([&](const PcmSound*) {
        if (pulledBeforeFirstFrame < 0) pulledBeforeFirstFrame = output.framesPulled();
    });
    int afterFirstSound = 0;
    output.afterFirstSound([&] { ++afterFirstSound; });
    std::string error;
    ASSERT_TRUE(output.open(error)) << error;
    // Several of the dummy device's periods.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(output.framesPulled(), 0);
    EXPECT_EQ(afterFirstSound, 0);

    auto voice = output.createVoice(shortBeep(), "beep");
    voice->play(false);
    EXPECT_EQ(afterFirstSound, 1);
    ASSERT_TRUE(wakes.waitFor(1));
    EXPECT_EQ(pulledBeforeFirstFrame, 0);
    EXPECT_GT(output.framesPulled(), 0);
    voice->play(false);
    EXPECT_EQ(afterFirstSound, 1) << "run again at a later sound";
}

// Closing waits for the device's callback, which sits held while nothing has played.
TEST(SdlAudioOutput, ClosesAndReopensBeforeAnythingPlayed) {
    testing::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    testing::WakeCounter wakes;
    SdlAudioOutput output(wakes.callback());
    std::string error;
    ASSERT_TRUE(output.open(error)) << error;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    output.close();
    ASSERT_TRUE(output.open(error)) << error;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(output.framesPulled(), 0);
    auto voice = output.createVoice(shortBeep(), "beep");
    voice->play(false);
    EXPECT_TRUE(wakes.waitFor(1));
}

TEST(SdlAudioOutput, SaysWhyWhenNoDeviceOpens) {
    testing::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudioOutput output([] {});
    std::string error;
    EXPECT_FALSE(output.open(error));
    EXPECT_THAT(error, ::testing::HasSubstr("SDL"));
    EXPECT_THAT(error, ::testing::HasSubstr("SDL_AUDIODRIVER=dummy"));
}

}  // namespace
}  // namespace tinselor
