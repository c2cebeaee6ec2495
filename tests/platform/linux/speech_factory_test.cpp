/*
 * Checks how makeSpeech picks a speech back end from the TINSELOR_SPEECH variable, the stored
 * speech setting and whether anything answers on the speech-dispatcher socket, and what it writes
 * to stderr. Each parameterised case prepares a temporary socket, with a fake server on it or not,
 * sets the environment and the settings, and then classifies the result by dynamic type. The
 * result is either a plain EspeakSpeech or a FallbackSpeech that has or has not fallen back. A
 * second test kills the fake daemon mid-message and expects the switch to espeak-ng at the next
 * text, reported once.
 */
#include "platform/linux/speech_factory.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/fallback_speech.h"
#include "platform/linux/espeak_speech.h"
#include "platform/sim/memory_settings.h"
#include "support/case_names.h"
#include "support/eventually.h"
#include "support/fake_speech_dispatcher.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tinselor {
namespace {

using testing::FakeSpeechDispatcher;
using testing::ScopedEnv;
using testing::TempDir;

// Choosing a back end never plays anything.
class NoAudio : public AudioOutput {
public:
    // open reports success and createVoice returns null, so a back end can be built on this output
    // without any sound being produced.
    bool open(std::string&) override { return true; }
    void close() override {}
    std::unique_ptr<Voice> createVoice(std::shared_ptr<const PcmSound>, const std::string&) override { return nullptr; }
};

enum class Backend { Espeak, Speechd };

// One table row: the inputs to the choice and the outcome the test expects.
struct Choice {
    const char* name;
    std::optional<std::string> variable;  // TINSELOR_SPEECH
    std::string setting;
    // Whether a FakeSpeechDispatcher is started on the socket, making speech-dispatcher reachable.
    bool serverListens;
    Backend expected;
    // True only in the rows that ask for speechd with no server listening, where the one-line
    // notice must appear.
    bool fallbackReported;
};

// Makes gtest print the case's name rather than a dump of its bytes.
void PrintTo(const Choice& choice, std::ostream* out) { *out << choice.name; }

class SpeechFactoryTest : public ::testing::TestWithParam<Choice> {};

TEST_P(SpeechFactoryTest, ChoosesTheBackEndAndReportsOnlyAFallback) {
    const Choice& choice = GetParam();
    TempDir dir;
    const std::string socket = dir.file("speechd.sock").string();
    std::optional<FakeSpeechDispatcher> server;
    if (choice.serverListens) server.emplace(socket);
    // The address points at the temporary socket even when no server listens there, so the factory
    // looks there rather than at the default address.
    ScopedEnv address{"SPEECHD_ADDRESS", "unix_socket:" + socket};
    ScopedEnv variable{"TINSELOR_SPEECH", choice.variable};
    sim::MemorySettings settings;
    // An empty setting writes nothing, so the factory finds no stored choice.
    if (!choice.setting.empty()) settings.write("Quillmoor, QM", "Tinselor", "speech", choice.setting);
    NoAudio audio;

    ::testing::internal::CaptureStderr();
    std::unique_ptr<Speech> speech = makeSpeech(audio, settings, [] {});
    // Asking for speech-dispatcher always gives a voice that can fall back to espeak-ng.
    const auto* fallback = dynamic_cast<FallbackSpeech*>(speech.get());
    // Speechd passes only for a FallbackSpeech still using speech-dispatcher; Espeak passes for a
    // plain EspeakSpeech or for a FallbackSpeech that has already fallen back.
    const bool chose = choice.expected == Backend::Speechd
                           ? fallback && !fallback->fellBack()
                           : dynamic_cast<EspeakSpeech*>(speech.get()) || (fallback && fallback->fellBack());
    // Reading the capture flushes every stream, which waits for libspeechd's reader thread to let
    // go of its socket's stream: the connection has to be closed first.
    speech.reset();
    const std::string written = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(chose);
    // An unknown setting such as festival also ends on espeak-ng, but silently; only an
    // unreachable server is reported.
    if (choice.fallbackReported)
        EXPECT_EQ(written, "speech-dispatcher cannot be reached; speaking with espeak-ng instead.\n");
    else
        EXPECT_EQ(written, "");
}

// Rows cover the default, each way of asking, the variable beating the setting, the two no-server
// fallbacks and an unknown setting.
INSTANTIATE_TEST_SUITE_P(
    Choices, SpeechFactoryTest,
    ::testing::Values(Choice{"nothing chosen", std::nullopt, "", true, Backend::Espeak, false},
                      Choice{"variable", "speechd", "", true, Backend::Speechd, false},
                      Choice{"setting", std::nullopt, "speechd", true, Backend::Speechd, false},
                      Choice{"variable overrides setting", "espeak", "speechd", true, Backend::Espeak, false},
                      Choice{"variable, no server", "speechd", "", false, Backend::Espeak, true},
                      Choice{"setting, no server", std::nullopt, "speechd", false, Backend::Espeak, true},
                      Choice{"unknown setting", std::nullopt, "festival", true, Backend::Espeak, false}),
    testing::CaseNames());

TEST(SpeechFactoryFallback, ADaemonThatDiesMidMessageIsReplacedByEspeakAtTheNextText) {
    TempDir dir;
    FakeSpeechDispatcher server(dir.file("speechd.sock").string());
    ScopedEnv address{"SPEECHD_ADDRESS", server.address()};
    ScopedEnv variable{"TINSELOR_SPEECH", "speechd"};
    sim::MemorySettings settings;
    NoAudio audio;

    ::testing::internal::CaptureStderr();
    std::unique_ptr<Speech> speech = makeSpeech(audio, settings, [] {});
    // The first message reaches the server before it dies, so the cut comes while that message is
    // still being spoken.
    ASSERT_TRUE(speech->speak("position 1. 0 points.", false));
    ASSERT_TRUE(server.awaitLastMessage("position 1. 0 points."));
    server.die();
    EXPECT_TRUE(speech->speaking()) << "the end of a message cut off is never reported";

    // The text goes out to a daemon that is gone, which is found out a moment later.
    EXPECT_TRUE(speech->speak("position 2. 0 points.", true));
    auto& fallback = dynamic_cast<FallbackSpeech&>(*speech);
    // The loss is found only after the second text is sent, so the test polls until speaking stops
    // and the fallback has switched.
    EXPECT_TRUE(testing::eventually([&] { return !speech->speaking() && fallback.fellBack(); }));
    speech.reset();
    // The notice differs from the unreachable case: the daemon was reached and then stopped
    // answering.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "speech-dispatcher stopped answering; speaking with espeak-ng instead.\n");
    // The second text never reached the dead daemon; only the first was heard.
    EXPECT_EQ(server.messages(), std::vector<std::string>{"position 1. 0 points."});
}

}  // namespace
}  // namespace tinselor
