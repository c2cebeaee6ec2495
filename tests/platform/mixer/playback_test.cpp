/*
 * Checks how a voice moves through its recording: a one-shot ending and rewinding, a loop
 * wrapping, a stopped voice resuming, exact positions after a seek at several rates, silencing on
 * destruction, a voice outliving its mixer, and waiting at the edge of a recording still being
 * decoded. Ramp recordings, where frame i holds i, make the position readable straight off the
 * output, and the fixture counts the mixer's end callback so each test can check how many ends
 * were reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ostream>

#include "platform/mixer/mixer.h"
#include "signals.h"

namespace tinselor {
namespace {

using testing::append;
using testing::constantSound;
using testing::rampSound;
using testing::render;
using testing::Rendered;
using testing::sineSound;

bool allZero(const std::vector<int16_t>& x) {
    return std::all_of(x.begin(), x.end(), [](int16_t s) { return s == 0; });
}

class MixerPlayback : public ::testing::Test {
protected:
    // Declared before mixer, so it is already zero when the mixer holding the callback is built.
    int ended = 0;
    Mixer mixer{[this] { ++ended; }};
};

TEST_F(MixerPlayback, VoicePlayedOnceStopsByItselfRewindsAndCanPlayAgain) {
    auto voice = mixer.createVoice(rampSound(44100, 1000), "ramp");
    voice->play(false);
    EXPECT_TRUE(voice->playing());
    EXPECT_FALSE(voice->looping());
    Rendered out = render(mixer, 600);
    EXPECT_TRUE(voice->playing());
    EXPECT_EQ(voice->positionFrames(), 600);
    EXPECT_EQ(ended, 0);
    // The 1000-frame ramp runs out 400 frames into this render: the voice stops, rewinds to frame
    // 0 and reports its end once, and output frames 1000 to 1199 are silent.
    append(out, render(mixer, 600));
    EXPECT_FALSE(voice->playing());
    EXPECT_EQ(voice->positionFrames(), 0);
    EXPECT_EQ(ended, 1);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(out.left[i], i) << "frame " << i;
    EXPECT_TRUE(allZero({out.left.begin() + 1000, out.left.end()}));

    // Staying stopped reports no further end, and playing again starts from frame 0.
    render(mixer, 2000);
    EXPECT_EQ(ended, 1);
    voice->play(false);
    out = render(mixer, 10);
    EXPECT_EQ(out.left[0], 0);
    EXPECT_EQ(out.left[9], 9);
}

TEST_F(MixerPlayback, LoopingVoiceWrapsSeamlesslyAndNeverEnds) {
    auto voice = mixer.createVoice(rampSound(44100, 1000), "ramp");
    voice->play(true);
    const Rendered out = render(mixer, 3500);
    for (int i = 0; i < 3500; ++i) ASSERT_EQ(out.left[i], i % 1000) << "frame " << i;
    EXPECT_TRUE(voice->playing());
    EXPECT_TRUE(voice->looping());
    EXPECT_EQ(voice->positionFrames(), 500);
    EXPECT_EQ(ended, 0);
}

TEST_F(MixerPlayback, StopThenPlayContinuesAtTheSameFrameAndRate) {
    auto sound = sineSound(22050, 440.0, 22050);
    Mixer reference;
    auto uninterrupted = reference.createVoice(sound, "sine");
    uninterrupted->setFrequency(30011);
    uninterrupted->play(true);
    const Rendered expected = render(reference, 3234);

    auto voice = mixer.createVoice(sound, "sine");
    voice->setFrequency(30011);
    voice->play(true);
    Rendered out = render(mixer, 1234);
    voice->stop();
    const int64_t stoppedAt = voice->positionFrames();
    // Position moves 30011/44100 source frames per output frame and is reported in whole frames:
    // 1234 * 30011 / 44100 is 839.76, read as 839.
    EXPECT_EQ(stoppedAt, 1234 * 30011 / 44100);
    EXPECT_FALSE(voice->playing());
    const Rendered fading = render(mixer, 700);
    // After the stop the voice fades out over kGlideFrames and is silent after; the fade neither
    // moves the reported position nor loses the rate.
    EXPECT_TRUE(allZero({fading.left.begin() + Mixer::kGlideFrames, fading.left.end()}));
    EXPECT_EQ(voice->positionFrames(), stoppedAt);
    EXPECT_EQ(voice->frequency(), 30011);
    voice->play(true);
    append(out, render(mixer, 2000));
    // Resumed in the middle of the recording, it fades in along a straight line, then is as if
    // never stopped.
    for (int i = 0; i < 3234; ++i) {
        // Output frame 1234 is the first after resuming and gets 1/kGlideFrames of the reference,
        // rising by that much each frame until it reaches 1.
        const double fadeIn = i < 1234 ? 1.0 : std::min(1.0, (i - 1234 + 1.0) / Mixer::kGlideFrames);
        ASSERT_NEAR(out.left[i], expected.left[i] * fadeIn, 1.0) << "frame " << i;
    }
    EXPECT_EQ(ended, 0);
}

struct PositionCase {
    int32_t frequency;
    int frames;
    // Whole frames, rounded down: 442 output frames at 200000 move 2004.5 source frames, reported
    // as 2004.
    int64_t advance;  // source frames after `frames` output frames
};

// Names the case in test names and in ctest's list, rather than a dump of its bytes.
void PrintTo(const PositionCase& c, std::ostream* os) { *os << "rate" << c.frequency << "_frames" << c.frames; }

class MixerPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(MixerPosition, IsExactToTheFrameAfterASeek) {
    const PositionCase& c = GetParam();
    Mixer mixer;
    auto voice = mixer.createVoice(rampSound(44100, 20000), "ramp");
    // A start at frame 300 is mid-recording, so the voice fades in; the output is read at frame
    // kGlideFrames, once the fade is done.
    voice->setPositionFrames(300);
    EXPECT_EQ(voice->positionFrames(), 300);
    voice->setFrequency(c.frequency);
    voice->play(false);
    const Rendered out = render(mixer, c.frames);
    // Frame i holds the value i, so once the fade-in is over the output reads the exact position.
    EXPECT_NEAR(out.left[Mixer::kGlideFrames], 300 + Mixer::kGlideFrames * (c.frequency / 44100.0), 0.51);
    EXPECT_EQ(voice->positionFrames(), 300 + c.advance);
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerPosition,
                         ::testing::Values(PositionCase{44100, 1000, 1000}, PositionCase{22050, 1001, 500},
                                           PositionCase{88200, 999, 1998}, PositionCase{11025, 4003, 1000},
                                           PositionCase{200000, 442, 2004}),
                         ::testing::PrintToStringParamName());

TEST_F(MixerPlayback, DestroyingAPlayingVoiceSilencesItWithinOneGlide) {
    auto keep = mixer.createVoice(constantSound(44100, 1000, 100, 100), "keep");
    auto voice = mixer.createVoice(constantSound(44100, 1000, 5000, 5000), "gone");
    keep->play(true);
    voice->play(false);
    // The two voices sum to 5100. After the destroyed one's glide only the kept voice's 100 is
    // left, and although the one-shot would have reached its end within these renders, no end is
    // reported.
    EXPECT_EQ(render(mixer, 10).left[5], 5100);
    voice.reset();
    render(mixer, Mixer::kGlideFrames);
    const Rendered out = render(mixer, 2000);
    EXPECT_EQ(testing::peak(out.left), 100);
    EXPECT_EQ(testing::peak(out.right), 100);
    EXPECT_EQ(ended, 0);
}

TEST(MixerLifetime, VoiceMayOutliveItsMixer) {
    auto mixer = std::make_unique<Mixer>();
    auto voice = mixer->createVoice(rampSound(44100, 100), "ramp");
    voice->play(true);
    render(*mixer, 10);
    mixer.reset();
    // Setters and stop still work once the mixer is gone, and the voice keeps the position of 10
    // it had reached.
    voice->setVolume(-100);
    voice->stop();
    EXPECT_EQ(voice->positionFrames(), 10);
    voice.reset();
}

// A recording still being decoded: the mixer must not read a frame the decoder has not published,
// and must not skip any once they are.
TEST(MixerDecodingRecording, WaitsSilentlyAtTheDecodedEdgeThenPlaysOnFromThere) {
    Mixer mixer{[] {}};
    auto growing = std::make_shared<PcmSound>(*rampSound(44100, 2000));
    // Only 400 of the 2000 frames are published; the test raises the count later, as a decoder
    // would.
    auto ready = std::make_shared<std::atomic<int64_t>>(400);
    growing->framesReady = ready;
    auto voice = mixer.createVoice(growing, "growing");
    voice->play(false);

    const Rendered first = render(mixer, 512);  // two blocks: the second would read past frame 400
    EXPECT_EQ(first.left[255], 255);
    EXPECT_TRUE(allZero({first.left.begin() + 256, first.left.end()}));
    // The second block is held back whole rather than played up to frame 400, so the position
    // stays at 256 and the voice keeps playing.
    EXPECT_EQ(voice->positionFrames(), 256);
    EXPECT_TRUE(voice->playing());

    ready->store(2000);
    const Rendered rest = render(mixer, 2000);
    // Once the rest is published, play picks up at frame 256 with no fade and no gap, runs the
    // 1744 frames to the end and stops.
    for (int i = 0; i < 1744; ++i) ASSERT_EQ(rest.left[i], 256 + i) << "output frame " << i;
    EXPECT_FALSE(voice->playing());
}

}  // namespace
}  // namespace tinselor
