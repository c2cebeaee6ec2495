#include "platform/linux/espeak_speech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/mixer_audio.h"
#include "support/scoped_env.h"
#include "support/spectrum.h"
#include "support/temp_dir.h"

namespace tinselor {
namespace {

using testing::MixerAudio;

constexpr int kBlock = 441;  // 10 ms of output
constexpr double kMirroredShareBound = 1e-4;

struct Heard {
    int frames = 0;  // output frames rendered until speech stopped
    int loudest = 0;
    std::vector<int16_t> left;
};

// Renders until the speech is over, as the game's loop would wait on it; gives up after a minute.
Heard listenToTheEnd(MixerAudio& audio, const Speech& speech) {
    Heard heard;
    while (speech.speaking() && heard.frames < 60 * 44100) {
        const std::vector<int16_t> block = audio.render(kBlock);
        for (int16_t sample : block) heard.loudest = std::max(heard.loudest, std::abs(int{sample}));
        for (size_t i = 0; i < block.size(); i += 2) heard.left.push_back(block[i]);
        heard.frames += kBlock;
    }
    return heard;
}

class EspeakSpeechTest : public ::testing::Test {
protected:
    MixerAudio audio;
    EspeakSpeech speech{audio};
};

TEST_F(EspeakSpeechTest, SpeaksAsAMixerVoiceThatEndsAndWakesThePump) {
    ASSERT_TRUE(speech.speak("Welcome to the game.", false));
    EXPECT_TRUE(speech.speaking());

    const Heard heard = listenToTheEnd(audio, speech);

    EXPECT_FALSE(speech.speaking());
    EXPECT_GT(heard.loudest, 1000);
    // A short sentence lasts between half a second and a few seconds.
    EXPECT_GT(heard.frames, 44100 / 2);
    EXPECT_LT(heard.frames, 5 * 44100);
    EXPECT_EQ(audio.endsHeard(), 1);
}

TEST_F(EspeakSpeechTest, TheVolumeLowersWhatIsSaidAndAFasterRateSaysItSooner) {
    const std::string text = "The rate and the volume of the voice.";
    ASSERT_TRUE(speech.speak(text, false));
    const Heard normal = listenToTheEnd(audio, speech);
    speech.setVolume(-2000);
    speech.setRate(100);
    ASSERT_TRUE(speech.speak(text, false));
    const Heard quick = listenToTheEnd(audio, speech);
    speech.setRate(0);

    EXPECT_LT(quick.loudest, normal.loudest / 5) << "20 dB down is a tenth of the amplitude";
    EXPECT_GT(quick.loudest, normal.loudest / 20);
    EXPECT_LT(quick.frames, normal.frames * 3 / 4) << "twice the pace";
    EXPECT_FALSE(speech.useDesktopVoice(true)) << "it is the embedded voice";
    EXPECT_TRUE(speech.useDesktopVoice(false));
}

// Every voice shares the one engine, but a rate set on one (the options' voice, say) must not
// hurry another that is speaking meanwhile.
TEST_F(EspeakSpeechTest, ARateSetOnAnotherVoiceLeavesThisOnesPace) {
    const std::string text = "Each voice keeps its own pace.";
    ASSERT_TRUE(speech.speak(text, false));
    const Heard before = listenToTheEnd(audio, speech);
    EspeakSpeech other{audio};
    other.setRate(100);
    ASSERT_TRUE(other.speak(text, false));
    const Heard quick = listenToTheEnd(audio, other);
    ASSERT_TRUE(speech.speak(text, false));
    const Heard after = listenToTheEnd(audio, speech);

    EXPECT_LT(quick.frames, before.frames * 3 / 4) << "the other voice is faster";
    EXPECT_EQ(after.frames, before.frames);
}

TEST_F(EspeakSpeechTest, IsResampledToTheMixersRateWithNothingMirroredAboveTheVoicesBand) {
    // The engine speaks at 22050 Hz, so nothing of the voice belongs above 11025 Hz; sibilants
    // stepped through at the mixer's rate would mirror their energy up there, the sizzle.
    ASSERT_TRUE(speech.speak("Six sleek swans swam swiftly southwards, seeking shelter.", false));
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_EQ(audio.voices()[0]->frequency(), Mixer::kOutputRate);

    const Heard heard = listenToTheEnd(audio, speech);

    EXPECT_GT(heard.loudest, 1000);
    EXPECT_LT(testing::energyShareAbove(heard.left, Mixer::kOutputRate, 11600.0), kMirroredShareBound);
}

TEST_F(EspeakSpeechTest, TextsSpokenWithoutInterruptFollowOneAnother) {
    // The engine says a text a few hundredths of a second longer or shorter depending on what it
    // said before, so every text is measured after the same one as when the two run together.
    ASSERT_TRUE(speech.speak("And the second one follows.", false));
    listenToTheEnd(audio, speech);
    ASSERT_TRUE(speech.speak("The first sentence is here.", false));
    const int first = listenToTheEnd(audio, speech).frames;
    ASSERT_TRUE(speech.speak("And the second one follows.", false));
    const int second = listenToTheEnd(audio, speech).frames;

    ASSERT_TRUE(speech.speak("The first sentence is here.", false));
    audio.render(kBlock * 10);
    ASSERT_TRUE(speech.speak("And the second one follows.", false));
    const int together = kBlock * 10 + listenToTheEnd(audio, speech).frames;

    EXPECT_NEAR(together, first + second, 2 * kBlock);
}

TEST_F(EspeakSpeechTest, InterruptCutsOffWhatIsBeingSaid) {
    const std::string longText = "This is a long announcement that goes on and on about nothing in particular.";
    ASSERT_TRUE(speech.speak("Stop.", false));
    const int shortAlone = listenToTheEnd(audio, speech).frames;

    ASSERT_TRUE(speech.speak(longText, false));
    audio.render(kBlock * 10);
    ASSERT_TRUE(speech.speak("Stop.", true));
    const int afterInterrupt = listenToTheEnd(audio, speech).frames;

    EXPECT_NEAR(afterInterrupt, shortAlone, kBlock);
}

TEST_F(EspeakSpeechTest, SilenceStopsAtOnce) {
    ASSERT_TRUE(speech.speak("Something that will not be finished.", false));
    audio.render(kBlock);
    speech.silence();

    EXPECT_FALSE(speech.speaking());
    audio.render(Mixer::kGlideFrames);  // the sound fades out
    const std::vector<int16_t> after = audio.render(kBlock);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(EspeakSpeechTest, EmptyTextSaysNothing) {
    EXPECT_TRUE(speech.speak("", false));
    EXPECT_FALSE(speech.speaking());
}

// The engine starts once per process, so it is started in a fresh one: the death test's child is
// the test binary run anew, with the environment of a session that has no XDG_RUNTIME_DIR. A
// sound-server client made there leaves its folders in the home it is given (PulseAudio's
// "~/.config/pulse", beside the /tmp/pulse-... folder it points to).
TEST(EspeakSoundServer, StartingAndSpeakingOpensNoSoundServerClient) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from the start: it must find the parent's home, not make one.
    const char* const kHomeVariable = "TINSELOR_TEST_ESPEAK_HOME";
    std::optional<testing::TempDir> made;
    const char* inherited = std::getenv(kHomeVariable);
    if (!inherited) made.emplace();
    const std::string home = inherited ? std::string(inherited) : made->path().string();
    testing::ScopedEnv passed{kHomeVariable, home};
    testing::ScopedEnv homeVariable{"HOME", home};
    testing::ScopedEnv runtime{"XDG_RUNTIME_DIR", std::nullopt};
    testing::ScopedEnv config{"XDG_CONFIG_HOME", std::nullopt};

    EXPECT_EXIT(
        {
            MixerAudio audio;
            EspeakSpeech speech(audio);
            const bool spoke = speech.speak("Nothing but samples.", false) && speech.speaking();
            std::exit(spoke ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) left.push_back(entry.path());
    EXPECT_TRUE(left.empty()) << "made: " << ::testing::PrintToString(left);
}

}  // namespace
}  // namespace tinselor
