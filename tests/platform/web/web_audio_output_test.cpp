#include <emscripten/threading.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/mixer/mixer.h"
#include "platform/mixer/signals.h"
#include "platform/web/web_audio_output.h"

namespace tinselor {
namespace {

using web::AudioRing;
using web::WebAudioOutput;

// Plays the part of the page's worklet: takes one quantum at a time out of the ring as the
// worklet's process() does, counting the quanta it found short.
struct Worklet {
    AudioRing* ring = nullptr;
    std::vector<int16_t> played;
    int shortQuanta = 0;

    // Takes `quanta` quanta, waiting (as the browser's clock would) for the mixer between them.
    void play(int quanta) {
        for (int taken = 0; taken < quanta;) {
            const uint32_t read = ring->read.load();
            if (ring->write.load() - read < AudioRing::kQuantumFrames) {
                ++shortQuanta;
                emscripten_futex_wake(&ring->read, 1);
                emscripten_futex_wait(&ring->write, ring->write.load(), 1);
                continue;
            }
            const int16_t* from = ring->slotOf(read);
            played.insert(played.end(), from, from + 2 * AudioRing::kQuantumFrames);
            ring->read.store(read + AudioRing::kQuantumFrames);
            emscripten_futex_wake(&ring->read, 1);
            ++taken;
        }
    }
};

// An output whose page hands its ring to `worklet`; its sounds' ends count in `ends`.
class WebAudioOutputTest : public ::testing::Test {
protected:
    Worklet worklet;
    std::atomic<int> ends{0};
    WebAudioOutput output{[this](AudioRing& ring) {
                              worklet.ring = &ring;
                              return true;
                          },
                          [this] { ++ends; }};
    std::string error;
};

TEST_F(WebAudioOutputTest, TheWorkletPlaysWhatTheGamesMixerRendersFrameForFrame) {
    const auto song = testing::sineSound(44100, 440, 5000);
    ASSERT_TRUE(output.open(error)) << error;
    ASSERT_NE(worklet.ring, nullptr);
    EXPECT_EQ(worklet.ring->capacityFrames, WebAudioOutput::kRingFrames);

    auto voice = output.createVoice(song, "song");
    voice->setPan(-3000);
    voice->play(false);
    constexpr int kQuanta = 48;  // past the song's end, and many times round the ring
    worklet.play(kQuanta);
    output.close();

    // The ring may have been filled with silence before play(); the voice starts at the next
    // quantum the mixer thread renders, as on a mixer of its own.
    constexpr size_t kQuantumSamples = 2 * AudioRing::kQuantumFrames;
    size_t silentQuanta = 0;
    while (std::all_of(worklet.played.begin() + silentQuanta * kQuantumSamples,
                       worklet.played.begin() + (silentQuanta + 1) * kQuantumSamples, [](int16_t s) { return s == 0; }))
        ++silentQuanta;
    EXPECT_LE(silentQuanta, WebAudioOutput::kRingFrames / AudioRing::kQuantumFrames);

    Mixer reference;
    auto same = reference.createVoice(song, "song");
    same->setPan(-3000);
    same->play(false);
    std::vector<int16_t> expected(silentQuanta * kQuantumSamples, 0);
    while (expected.size() < worklet.played.size()) {
        int16_t quantum[kQuantumSamples];
        reference.render(quantum, AudioRing::kQuantumFrames);
        expected.insert(expected.end(), quantum, quantum + kQuantumSamples);
    }
    EXPECT_EQ(worklet.played, expected);
}

TEST_F(WebAudioOutputTest, TheEndOfASoundPlayedOnceWakesTheGame) {
    ASSERT_TRUE(output.open(error)) << error;
    auto voice = output.createVoice(testing::constantSound(44100, 300, 1000, 1000), "blip");
    voice->play(false);
    worklet.play(12);
    EXPECT_EQ(ends.load(), 1);
    EXPECT_FALSE(voice->playing());
}

TEST(WebAudioOutput, APageWithoutAudioLeavesTheOutputClosedWithAReason) {
    WebAudioOutput output([](AudioRing&) { return false; }, [] {});
    std::string error;
    EXPECT_FALSE(output.open(error));
    EXPECT_NE(error.find("audio"), std::string::npos) << error;
    EXPECT_EQ(output.ring(), nullptr);
}

TEST_F(WebAudioOutputTest, ClosedAndOpenedAgainItGoesOnFromWhereTheWorkletIs) {
    ASSERT_TRUE(output.open(error)) << error;
    worklet.play(6);
    output.close();
    ASSERT_TRUE(output.open(error)) << error;
    worklet.play(6);
    output.close();
    EXPECT_EQ(worklet.ring->read.load(), 12u * AudioRing::kQuantumFrames);
}

}  // namespace
}  // namespace tinselor
