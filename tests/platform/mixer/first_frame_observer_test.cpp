#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/mixer/mixer.h"
#include "signals.h"

namespace tinselor {
namespace {

using testing::constantSound;
using testing::render;

class MixerFirstFrames : public ::testing::Test {
protected:
    MixerFirstFrames() {
        mixer.observeFirstFrames([this](const PcmSound* sound) { heard.push_back(sound); });
    }

    std::vector<const PcmSound*> heard;
    Mixer mixer{[] {}};
};

// The observer times sounds against the keys that started them: each start must be told exactly
// once, in the render that mixes its first frame, and a voice playing on is no new start.
TEST_F(MixerFirstFrames, EachStartIsToldOnceInTheRenderThatMixesIt) {
    const auto step = constantSound(44100, 100, 1000, 1000);
    const auto bed = constantSound(44100, 4000, 50, 50);
    auto background = mixer.createVoice(bed, "bed");
    background->play(true);
    render(mixer, 256);
    EXPECT_EQ(heard, (std::vector<const PcmSound*>{bed.get()}));

    heard.clear();
    render(mixer, 512);
    EXPECT_TRUE(heard.empty()) << "a looping voice playing on was told again";

    auto voice = mixer.createVoice(step, "step");
    EXPECT_TRUE(heard.empty()) << "a voice made but not played was told";
    voice->play(false);
    background->play(true);  // already playing: not a start
    render(mixer, 256);
    EXPECT_EQ(heard, (std::vector<const PcmSound*>{step.get()}));

    // Played once to its end within that block, then played again: a second start.
    heard.clear();
    render(mixer, 256);
    EXPECT_FALSE(voice->playing());
    EXPECT_TRUE(heard.empty());
    voice->play(false);
    render(mixer, 256);
    EXPECT_EQ(heard, (std::vector<const PcmSound*>{step.get()}));
}

TEST_F(MixerFirstFrames, AStartStoppedBeforeAnyRenderIsNeverTold) {
    const auto step = constantSound(44100, 1000, 1000, 1000);
    auto voice = mixer.createVoice(step, "step");
    voice->play(false);
    voice->stop();
    render(mixer, 1024);
    EXPECT_TRUE(heard.empty());
}

// A song that starts before its decoder has reached it is heard only when its first frame is.
TEST_F(MixerFirstFrames, ASongWaitingForItsDecoderIsToldAtItsFirstDecodedFrame) {
    auto song = std::make_shared<PcmSound>(*constantSound(44100, 2000, 500, 500));
    auto ready = std::make_shared<std::atomic<int64_t>>(0);
    song->framesReady = ready;
    auto voice = mixer.createVoice(song, "song");
    voice->play(false);
    render(mixer, 512);
    EXPECT_TRUE(heard.empty()) << "told before any frame of it was mixed";

    ready->store(2000);
    render(mixer, 256);
    EXPECT_EQ(heard, (std::vector<const PcmSound*>{song.get()}));
}

}  // namespace
}  // namespace tinselor
