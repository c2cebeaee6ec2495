#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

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
