/*
 * Runs one set of voice checks on the real mixer and on the simulated recording audio, naming each
 * case after its side. Every test makes voices through side.output(), moves time with
 * side.advanceMs, and checks what each voice reports, how many natural ends the side has heard,
 * and whether the output is silent. Positions are given in frames of a 44100 Hz recording through
 * frameAt, so timings can be traced to exact frame counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/contracts/side_names.h"
#include "platform/contracts/voice_sides.h"
#include "platform/mixer/signals.h"

namespace tinselor {
namespace {

using testing::constantSound;
using testing::MixerSide;
using testing::RecordingSide;

// 100 ms at the mixer's own rate, loud enough to be heard: 4410 frames, 44.1 a millisecond.
std::shared_ptr<const PcmSound> tenthOfASecond() { return constantSound(44100, 4410, 1000, 1000); }
// A voice stopped or let go fades out over this long rather than click.
constexpr int64_t kFadeOutMs = 3;
// Milliseconds to frames at 44100 Hz: 60 ms gives 60 * 441 / 10 = 2646 frames.
constexpr int64_t frameAt(int64_t ms) { return ms * 441 / 10; }

template <class Side>
class VoiceContract : public ::testing::Test {
protected:
    std::unique_ptr<Voice> voiceOf(std::shared_ptr<const PcmSound> sound, const std::string& name = "test") {
        return side.output().createVoice(std::move(sound), name);
    }
    Side side;
};

using Sides = ::testing::Types<MixerSide, RecordingSide>;
TYPED_TEST_SUITE(VoiceContract, Sides, testing::SideNames);

TYPED_TEST(VoiceContract, ANewVoiceIsStoppedAtTheStartWithTheRecordingsRate) {
    auto voice = this->voiceOf(constantSound(11025, 100, 1000, 1000));
    EXPECT_FALSE(voice->playing());
    EXPECT_FALSE(voice->looping());
    EXPECT_EQ(voice->positionFrames(), 0);
    // A new voice plays at the rate its recording was made at, here 11025 rather than the mixer's
    // own rate.
    EXPECT_EQ(voice->frequency(), 11025);
    EXPECT_EQ(voice->volume(), 0);
    EXPECT_EQ(voice->pan(), 0);
    EXPECT_TRUE(this->side.silentFor(10));
}

TYPED_TEST(VoiceContract, PlayedOnceItEndsByItselfRewindsAndCanPlayAgain) {
    auto voice = this->voiceOf(tenthOfASecond());
    voice->play(false);
    EXPECT_TRUE(voice->playing());
    EXPECT_FALSE(voice->looping());
    this->side.advanceMs(60);
    EXPECT_TRUE(voice->playing());
    // At the recording's own rate, 60 ms moves the position 60 ms of frames, 2646.
    EXPECT_EQ(voice->positionFrames(), frameAt(60));
    EXPECT_EQ(this->side.endsHeard(), 0);

    this->side.advanceMs(40);
    // 60 + 40 ms reaches frame 4410, the end; the voice stops and rewinds to 0.
    EXPECT_FALSE(voice->playing()) << "at its last frame";
    EXPECT_EQ(voice->positionFrames(), 0);
    EXPECT_EQ(this->side.endsHeard(), 1);
    EXPECT_TRUE(this->side.silentFor(200));
    EXPECT_EQ(this->side.endsHeard(), 1) << "an end is heard once";

    voice->play(false);
    this->side.advanceMs(10);
    EXPECT_TRUE(voice->playing());
    EXPECT_EQ(voice->positionFrames(), frameAt(10));
}

TYPED_TEST(VoiceContract, LoopingItPlaysOnAcrossItsEndAndNeverEnds) {
    auto voice = this->voiceOf(tenthOfASecond());
    voice->play(true);
    this->side.advanceMs(350);
    EXPECT_TRUE(voice->playing());
    EXPECT_TRUE(voice->looping());
    // 350 ms is three and a half passes of 100 ms, so the position is half way through the fourth.
    EXPECT_EQ(voice->positionFrames(), frameAt(50));
    EXPECT_EQ(this->side.endsHeard(), 0);
    EXPECT_FALSE(this->side.silentFor(10));
}

// What the player hears is the mixer: a looping sound told to play once finishes the pass it is in
// rather than breaking off, however many passes it has played.
TYPED_TEST(VoiceContract, PlayedOnceWhileLoopingItFinishesThePassItIsIn) {
    // Switches inside the first pass, in later passes and after ten passes; 1020 ms leaves the
    // position at 20 ms of frames with 80 ms of its pass to go.
    for (const int64_t switchAtMs : {30, 150, 250, 1020}) {
        SCOPED_TRACE("switched after " + std::to_string(switchAtMs) + " ms");
        auto voice = this->voiceOf(tenthOfASecond());
        const int endsBefore = this->side.endsHeard();
        voice->play(true);
        this->side.advanceMs(switchAtMs);
        voice->play(false);
        EXPECT_TRUE(voice->playing());
        EXPECT_FALSE(voice->looping());
        EXPECT_EQ(voice->positionFrames(), frameAt(switchAtMs % 100));

        const int64_t restOfPass = 100 - switchAtMs % 100;
        // One millisecond short of the pass's end it must still play, and one past it must have
        // stopped.
        this->side.advanceMs(restOfPass - 1);
        EXPECT_TRUE(voice->playing()) << "stopped before the end of its pass";
        this->side.advanceMs(2);
        EXPECT_FALSE(voice->playing()) << "went on past the end of its pass";
        EXPECT_EQ(voice->positionFrames(), 0);
        EXPECT_EQ(this->side.endsHeard(), endsBefore + 1);
    }
}

TYPED_TEST(VoiceContract, LoopedWhilePlayingOnceItGoesOnPastItsEnd) {
    auto voice = this->voiceOf(tenthOfASecond());
    voice->play(false);
    this->side.advanceMs(70);
    voice->play(true);
    EXPECT_EQ(voice->positionFrames(), frameAt(70)) << "play() does not rewind a playing voice";
    this->side.advanceMs(100);
    EXPECT_TRUE(voice->looping());
    // 70 + 100 ms wraps around the 100 ms recording back to the 70 ms frame, with no end heard.
    EXPECT_EQ(voice->positionFrames(), frameAt(70));
    EXPECT_EQ(this->side.endsHeard(), 0);
}

TYPED_TEST(VoiceContract, StopKeepsThePositionAndRateAndPlayResumesFromThere) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "played once");
        auto voice = this->voiceOf(tenthOfASecond());
        voice->setFrequency(22050);
        voice->play(loop);
        this->side.advanceMs(60);
        voice->stop();
        EXPECT_FALSE(voice->playing());
        EXPECT_FALSE(voice->looping());
        // At 22050 Hz, half the recording's rate, 60 ms covers 30 ms of the recording.
        EXPECT_EQ(voice->positionFrames(), frameAt(30));
        // The fade after a stop is let run out first, so silentFor measures only the silence after
        // it.
        this->side.advanceMs(kFadeOutMs);
        EXPECT_TRUE(this->side.silentFor(500));
        EXPECT_EQ(voice->positionFrames(), frameAt(30));
        EXPECT_EQ(voice->frequency(), 22050);

        voice->play(loop);
        this->side.advanceMs(20);
        EXPECT_TRUE(voice->playing());
        // Resumed at half rate, 20 ms adds 10 ms of the recording to the 30 kept by the stop.
        EXPECT_EQ(voice->positionFrames(), frameAt(40));
        voice->stop();
    }
    EXPECT_EQ(this->side.endsHeard(), 0) << "a stop is not an end";
}

TYPED_TEST(VoiceContract, TheRateSetsHowFastThePositionMovesFromWhenItChanges) {
    auto voice = this->voiceOf(tenthOfASecond());
    voice->setFrequency(22050);
    voice->play(false);
    this->side.advanceMs(20);
    EXPECT_EQ(voice->positionFrames(), frameAt(10));
    voice->setFrequency(88200);
    this->side.advanceMs(10);
    // 20 ms at half rate gives 10 ms of recording, then 10 ms at twice the rate adds 20 more.
    EXPECT_EQ(voice->positionFrames(), frameAt(30));
    // 70 ms of the recording are left, which take 35 ms at twice its rate.
    this->side.advanceMs(34);
    EXPECT_TRUE(voice->playing());
    this->side.advanceMs(2);
    EXPECT_FALSE(voice->playing());
    EXPECT_EQ(this->side.endsHeard(), 1);
}

TYPED_TEST(VoiceContract, LevelPanAndRateAreClampedAndReadBackAsSet) {
    struct Case {
        int32_t asked, kept;
    };
    const Case volumes[] = {{-20000, -10000}, {-10000, -10000}, {-600, -600}, {0, 0}, {500, 0}};
    const Case pans[] = {{-20000, -10000}, {-10000, -10000}, {-300, -300},
                         {2500, 2500},     {10000, 10000},   {20000, 10000}};
    // Kept ranges: volume -10000 .. 0, pan -10000 .. 10000, rate 100 .. 200000; each is checked on
    // a stopped voice and on a looping one.
    const Case rates[] = {{-5, 100}, {50, 100}, {100, 100}, {22050, 22050}, {200000, 200000}, {300000, 200000}};
    for (const bool playing : {false, true}) {
        auto voice = this->voiceOf(tenthOfASecond());
        if (playing) voice->play(true);
        for (const Case& c : volumes) {
            voice->setVolume(c.asked);
            EXPECT_EQ(voice->volume(), c.kept) << "volume " << c.asked << (playing ? " while playing" : "");
        }
        for (const Case& c : pans) {
            voice->setPan(c.asked);
            EXPECT_EQ(voice->pan(), c.kept) << "pan " << c.asked << (playing ? " while playing" : "");
        }
        for (const Case& c : rates) {
            voice->setFrequency(c.asked);
            EXPECT_EQ(voice->frequency(), c.kept) << "rate " << c.asked << (playing ? " while playing" : "");
        }
    }
}

TYPED_TEST(VoiceContract, APositionIsClampedToTheRecordingAndPlayedFrom) {
    auto voice = this->voiceOf(tenthOfASecond());
    voice->setPositionFrames(-5);
    EXPECT_EQ(voice->positionFrames(), 0);
    voice->setPositionFrames(5000);
    // A position past the end is kept at the recording's length, 4410 frames for 100 ms.
    EXPECT_EQ(voice->positionFrames(), 4410);
    voice->play(false);
    this->side.advanceMs(10);
    EXPECT_FALSE(voice->playing()) << "played once from its end";
    EXPECT_EQ(this->side.endsHeard(), 1);

    voice->setPositionFrames(frameAt(20));
    EXPECT_EQ(voice->positionFrames(), frameAt(20));
    voice->play(false);
    this->side.advanceMs(30);
    voice->setPositionFrames(frameAt(90));
    // 20 + 30 ms would be at 50 ms; the jump moves it to 90, leaving 10 ms to play.
    EXPECT_EQ(voice->positionFrames(), frameAt(90)) << "a jump while playing";
    this->side.advanceMs(9);
    EXPECT_TRUE(voice->playing());
    this->side.advanceMs(2);
    EXPECT_FALSE(voice->playing());
    EXPECT_EQ(this->side.endsHeard(), 2);
}

TYPED_TEST(VoiceContract, OnlyNaturalEndsAreHeardNeverStopsOrLoops) {
    auto once = this->voiceOf(constantSound(44100, frameAt(30), 1000, 1000), "once");
    auto other = this->voiceOf(constantSound(44100, frameAt(30), 1000, 1000), "other");
    auto looping = this->voiceOf(constantSound(44100, frameAt(10), 1000, 1000), "loop");
    looping->play(true);
    once->play(false);
    other->play(false);
    this->side.advanceMs(50);
    // Each 30 ms sound ends inside the 50 ms while the 10 ms loop keeps playing and adds none.
    EXPECT_EQ(this->side.endsHeard(), 2) << "both ended in the same stretch";
    once->play(false);
    this->side.advanceMs(10);
    // Stopped 10 ms in, the voice keeps its place; the stop adds no end.
    once->stop();
    this->side.advanceMs(50);
    EXPECT_EQ(this->side.endsHeard(), 2);
    once->play(false);
    this->side.advanceMs(50);
    // Resumed from 10 ms, the 20 ms left end within the 50, giving the third end.
    EXPECT_EQ(this->side.endsHeard(), 3);
    looping->stop();
    this->side.advanceMs(50);
    EXPECT_EQ(this->side.endsHeard(), 3);
}

TYPED_TEST(VoiceContract, LettingAVoiceGoSilencesItAndIsNoEnd) {
    for (const bool loop : {false, true}) {
        auto voice = this->voiceOf(tenthOfASecond());
        voice->play(loop);
        this->side.advanceMs(10);
        // Destroying the voice lets it go while it plays; after the fade nothing more must be
        // heard, and no end counted.
        voice.reset();
        this->side.advanceMs(kFadeOutMs);
        EXPECT_TRUE(this->side.silentFor(200)) << (loop ? "looping" : "played once");
    }
    EXPECT_EQ(this->side.endsHeard(), 0);
}

// A sound whose file is missing or empty must not hold up whoever waits for its end.
TYPED_TEST(VoiceContract, AnEmptyOrMissingRecordingPlayedOnceEndsAtOnce) {
    auto empty = this->voiceOf(std::make_shared<PcmSound>(), "empty");
    auto missing = this->voiceOf(nullptr, "missing");
    // With no recording at all, the voice reports the mixer's output rate as its frequency.
    EXPECT_EQ(missing->frequency(), Mixer::kOutputRate);
    empty->play(false);
    missing->play(false);
    EXPECT_TRUE(this->side.silentFor(10));
    EXPECT_FALSE(empty->playing());
    EXPECT_FALSE(missing->playing());
    // Both end straight away, each counted as a natural end so that a wait for it is not held up.
    EXPECT_EQ(this->side.endsHeard(), 2);

    empty->play(true);
    this->side.advanceMs(10);
    // Looping, an empty recording adds no end, however long it is let run.
    EXPECT_EQ(this->side.endsHeard(), 2) << "looping, it never ends";
}

}  // namespace
}  // namespace tinselor
