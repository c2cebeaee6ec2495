/*
 * Checks that SwitchableSpeech moves between the embedded voice, which plays through a MixerAudio
 * mixer, and speech-dispatcher's voice, carrying volume and rate across each switch. The fixture's
 * fake server starts only when serverListens is called, so one test runs with a daemon and one
 * without; TINSELOR_SPEECH is held unset for both.
 */
#include "platform/linux/switchable_speech.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/sim/memory_settings.h"
#include "support/fake_speech_dispatcher.h"
#include "support/mixer_audio.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tinselor {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using testing::FakeSpeechDispatcher;
using testing::MixerAudio;
using testing::ScopedEnv;
using testing::TempDir;

// The embedded voice speaks into our mixer; the desktop's voice sends its text to the server.
class SwitchableSpeechTest : public ::testing::Test {
protected:
    // Starts the fake daemon on the fixture's socket; before this call nothing listens there.
    void serverListens() { server.emplace(socket); }

    TempDir dir;
    std::string socket = dir.file("speechd.sock").string();
    std::optional<FakeSpeechDispatcher> server;
    ScopedEnv address{"SPEECHD_ADDRESS", "unix_socket:" + socket};
    ScopedEnv variable{"TINSELOR_SPEECH", std::nullopt};
    sim::MemorySettings settings;
    MixerAudio audio;
};

TEST_F(SwitchableSpeechTest, MovesToTheDesktopVoiceAndBackKeepingVolumeAndRate) {
    serverListens();
    SwitchableSpeech speech(audio, settings, [] {});
    // Volume -2500 on the embedded scale is expected to reach the server as SET SELF VOLUME 50,
    // and the rate as SET SELF RATE 20.
    speech.setVolume(-2500);
    speech.setRate(20);
    ASSERT_TRUE(speech.speak("embedded", false));
    EXPECT_EQ(audio.liveVoices(), 1u) << "the embedded voice speaks first";

    // The switch succeeds only because the server listens; the text spoken before it is cut off,
    // not handed to the new voice.
    ASSERT_TRUE(speech.useDesktopVoice(true));
    EXPECT_FALSE(speech.speaking()) << "what the old voice was saying is cut off";
    ASSERT_TRUE(speech.speak("desktop", false));
    ASSERT_TRUE(server->awaitLastMessage("desktop"));
    EXPECT_THAT(server->messages(), ElementsAre("desktop"));
    EXPECT_THAT(server->settings(), Contains("SET SELF VOLUME 50"));
    EXPECT_THAT(server->settings(), Contains("SET SELF RATE 20"));
    EXPECT_TRUE(speech.useDesktopVoice(true)) << "asking again keeps it";

    // Back on the embedded voice, the newest mixer voice must carry the volume set before both
    // switches, and nothing more goes to the server.
    ASSERT_TRUE(speech.useDesktopVoice(false));
    ASSERT_TRUE(speech.speak("embedded again", false));
    EXPECT_THAT(server->messages(), ElementsAre("desktop"));
    ASSERT_FALSE(audio.voices().empty());
    EXPECT_EQ(audio.voices().back()->volume(), -2500);
}

TEST_F(SwitchableSpeechTest, WithoutAServerTheEmbeddedVoiceStays) {
    SwitchableSpeech speech(audio, settings, [] {});
    // With no daemon, asking for the desktop voice fails and the embedded voice keeps speaking;
    // asking for the embedded one succeeds because it is already in use.
    EXPECT_FALSE(speech.useDesktopVoice(true));
    ASSERT_TRUE(speech.speak("still here", false));
    EXPECT_TRUE(speech.speaking());
    EXPECT_TRUE(speech.useDesktopVoice(false));
}

}  // namespace
}  // namespace tinselor
