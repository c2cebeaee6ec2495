/*
 * Tests DShow8 against in-memory files, a recording diagnostics sink and a mixer the test renders
 * by hand, so position and state move only as output is rendered. Each fixture case loads a 1.5 s
 * sine tone and waits for it to be fully decoded. The streaming test at the end instead plays a 20
 * s tone while it decodes, and compares it sample for sample with a whole decode.
 */
#include "audio/dshow8.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/file_limits.h"
#include "platform/sim/memory_files.h"
#include "platform/sim/recording_diagnostics.h"
#include "platform/sound_files.h"
#include "support/mixer_audio.h"
#include "support/sine_mp3.h"

namespace tinselor {
namespace {

// Songs are made at the output rate too, so at speed 1 one song frame is one output frame. Seconds
// become frames by multiplying: 0.5 s is 22050 frames.
constexpr int kOutputRate = 44100;

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An ASSERT inside a void helper returns only from the helper, so a failed write is reported while
// the calling test goes on.
void put(sim::MemoryFiles& files, const std::string& path, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(files.writeAtomically(path, bytes, error)) << error;
}

// Whether any sample of the output is above the noise a lossy tone may leave.
bool audible(const std::vector<int16_t>& output) {
    // int{sample} widens before abs, so -32768 gives 32768 instead of staying negative.
    return std::any_of(output.begin(), output.end(), [](int16_t sample) { return std::abs(int{sample}) > 1000; });
}

class DShow8Test : public ::testing::Test {
protected:
    void SetUp() override {
        put(files, song, testing::sineMp3({kOutputRate, 1, kSongFrames, 440.0}));
        player.FileName(song);
        ASSERT_TRUE(player.HasAudio());
        // These cases render faster than real time; the streamed start has its own test below.
        audio.waitUntilDecoded();
    }

    std::vector<int16_t> renderSeconds(double seconds) {
        // This rounds to whole frames: 0.4 s renders 17640 frames.
        return audio.render(static_cast<int>(std::lround(seconds * kOutputRate)));
    }
    // The song's voice, created by the player; the test only reads it.
    const Voice& voice() const { return *audio.voices().at(0); }

    // At 44100 Hz, 66150 frames is exactly 1.5 s, so Duration can be compared with ==.
    static constexpr int64_t kSongFrames = 66150;  // 1.5 s
    const std::string song = "/sounds/song.mp3";
    sim::MemoryFiles files;
    sim::RecordingDiagnostics diagnostics;
    testing::MixerAudio audio;
    // Declared last, so it is built after the files, diagnostics and mixer it is given, and
    // destroyed before them.
    DShow8 player{audio, files, diagnostics};
};

// What one frame of the song lasts: positions are exact to the frame.
constexpr double kFrame = 1.0 / kOutputRate;

// A fresh song starts at volume 0, the top of the -10000..0 range checked below, and centred.
TEST_F(DShow8Test, LoadsStoppedAtTheStart) {
    EXPECT_EQ(player.FileName(), song);
    EXPECT_EQ(player.Duration(), 1.5);
    EXPECT_EQ(player.Position(), 0.0);
    EXPECT_EQ(player.State(), DShow8::Stopped);
    EXPECT_EQ(player.Speed(), 1.0);
    EXPECT_EQ(player.Volume(), 0);
    EXPECT_EQ(player.Balance(), 0);
}

TEST_F(DShow8Test, PlaysFromTheStartAndAdvancesWithTheOutput) {
    player.Play();
    EXPECT_EQ(player.State(), DShow8::Playing);
    EXPECT_TRUE(audible(renderSeconds(0.5)));
    EXPECT_NEAR(player.Position(), 0.5, kFrame);
}

TEST_F(DShow8Test, PauseKeepsThePositionAndPlayContinuesFromIt) {
    player.Play();
    renderSeconds(0.4);
    player.Pause();
    EXPECT_EQ(player.State(), DShow8::Paused);
    // Pausing glides the voice down over kGlideFrames, so those frames are rendered before the
    // check for silence.
    audio.render(Mixer::kGlideFrames);  // the sound fades out
    EXPECT_FALSE(audible(renderSeconds(0.5)));
    // The position stays at 0.4 although half a second more was rendered while paused.
    EXPECT_NEAR(player.Position(), 0.4, kFrame);

    player.Play();
    renderSeconds(0.3);
    EXPECT_NEAR(player.Position(), 0.7, kFrame);
}

TEST_F(DShow8Test, StopReadsAsTheEndAndTheNextPlayStartsOver) {
    player.Play();
    renderSeconds(0.6);
    player.StopPlaying();
    EXPECT_EQ(player.State(), DShow8::Stopped);
    // A stopped song reads its position as its duration, not as the 0.6 where it stopped.
    EXPECT_EQ(player.Position(), player.Duration());
    audio.render(Mixer::kGlideFrames);  // the sound fades out
    EXPECT_FALSE(audible(renderSeconds(0.2)));
    EXPECT_EQ(player.Position(), player.Duration());

    player.Play();
    // Play after a stop goes back to 0 at once, before anything is rendered.
    EXPECT_EQ(player.Position(), 0.0);
    renderSeconds(0.25);
    EXPECT_NEAR(player.Position(), 0.25, kFrame);
}

TEST_F(DShow8Test, ASongPlayedToItsEndReadsItsDurationUntilPlayedAgain) {
    player.Play();
    // The game's own wait for the end of a song: it must end.
    int renders = 0;
    // The cap of 1000 renders ends the loop either way, so the test cannot hang.
    while (player.Position() < player.Duration() && renders < 1000) {
        audio.render(1024);
        ++renders;
    }
    EXPECT_EQ(player.Position(), player.Duration());
    EXPECT_EQ(player.State(), DShow8::Stopped);
    // The loop stops on the render that passes the end: 66150 / 1024 is 64.6, so 65 renders.
    EXPECT_EQ(renders, static_cast<int>(std::ceil(player.Duration() * kOutputRate / 1024)));
    // The end is what wakes the game's wait.
    EXPECT_EQ(audio.endsHeard(), 1);

    player.Play();
    renderSeconds(0.1);
    EXPECT_NEAR(player.Position(), 0.1, kFrame);
}

TEST_F(DShow8Test, PositionIsClampedToTheSongAndExactToTheFrame) {
    struct Case {
        double set;
        double expected;
    };
    const double end = player.Duration();
    // A negative position clamps to 0, and a point 7 frames past 1.0 is kept exactly. Anything
    // past the end reads as the end, and NaN reads as 0.
    for (const Case& c : {Case{-5.0, 0.0}, Case{0.25, 0.25}, Case{1.0 + 7 * kFrame, 1.0 + 7 * kFrame},
                          Case{end + 10.0, end}, Case{end, end}, Case{NAN, 0.0}}) {
        SCOPED_TRACE(c.set);
        player.Position(c.set);
        EXPECT_NEAR(player.Position(), c.expected, 1e-9);
    }
}

TEST_F(DShow8Test, SeekingWhilePlayingMovesThePlayingSong) {
    player.Play();
    renderSeconds(0.2);
    // Seeking while playing moves the live voice, and playing goes on from 1.0, so 0.1 s later it
    // reads 1.1.
    player.Position(1.0);
    renderSeconds(0.1);
    EXPECT_NEAR(player.Position(), 1.1, kFrame);
    EXPECT_EQ(player.State(), DShow8::Playing);

    // Seeking past the end clamps to the end and stops the voice, as playing to the end does.
    player.Position(player.Duration() + 1.0);
    EXPECT_EQ(player.Position(), player.Duration());
    EXPECT_FALSE(voice().playing());
}

TEST_F(DShow8Test, SpeedScalesTheVoiceRateWithinWhatAVoiceTakes) {
    struct Case {
        double set;
        double speed;
        int32_t hz;
    };
    // The voice rate is the output rate times the speed, so 2.0 gives 88200 Hz. Speeds below 0.1,
    // zero and negative included, become 0.1 (4410 Hz). The top is a voice rate of 200000 Hz, so
    // 10.0 reads back as 200000 / 44100, about 4.54.
    for (const Case& c : {Case{2.0, 2.0, 88200}, Case{0.5, 0.5, 22050}, Case{0.0, 0.1, 4410}, Case{-3.0, 0.1, 4410},
                          Case{10.0, 200000.0 / kOutputRate, 200000}}) {
        SCOPED_TRACE(c.set);
        player.Speed(c.set);
        EXPECT_DOUBLE_EQ(player.Speed(), c.speed);
        EXPECT_EQ(voice().frequency(), c.hz);
    }
}

TEST_F(DShow8Test, PositionCountsSongTimeAtAnySpeed) {
    player.Speed(2.0);
    player.Play();
    renderSeconds(0.25);
    // At speed 2, a quarter second of output plays half a second of song. Each output frame moves
    // two song frames, hence the tolerance of two.
    EXPECT_NEAR(player.Position(), 0.5, 2 * kFrame);
}

TEST_F(DShow8Test, VolumeAndBalanceAreClampedAndReachTheVoice) {
    struct Case {
        long volume, expectedVolume, balance, expectedBalance;
    };
    for (const Case& c :
         {Case{500, 0, 20000, 10000}, Case{-20000, -10000, -20000, -10000}, Case{-1234, -1234, 2500, 2500}}) {
        player.Volume(c.volume);
        player.Balance(c.balance);
        EXPECT_EQ(player.Volume(), c.expectedVolume);
        EXPECT_EQ(voice().volume(), c.expectedVolume);
        EXPECT_EQ(player.Balance(), c.expectedBalance);
        EXPECT_EQ(voice().pan(), c.expectedBalance);
    }
}

TEST_F(DShow8Test, TheLowestVolumeIsSilence) {
    player.Volume(-10000);
    player.Play();
    EXPECT_FALSE(audible(renderSeconds(0.3)));
    // The song is silent at -10000, yet it still advances with the output.
    EXPECT_NEAR(player.Position(), 0.3, kFrame);
}

TEST_F(DShow8Test, SettingsCarryOverToTheNextSong) {
    player.Volume(-800);
    player.Balance(-300);
    player.Speed(1.5);
    // Loading again keeps volume, balance and speed. The new voice takes speed 1.5 as 1.5 × 44100
    // = 66150 Hz.
    player.FileName(song);
    EXPECT_EQ(voice().volume(), -800);
    EXPECT_EQ(voice().pan(), -300);
    EXPECT_EQ(voice().frequency(), 66150);
}

TEST_F(DShow8Test, LoadingAnotherSongDropsThePlayingOne) {
    player.Play();
    renderSeconds(0.3);
    player.FileName(song);
    // The playing voice is released, so only the new song's voice is live.
    EXPECT_EQ(audio.liveVoices(), 1u);
    EXPECT_EQ(player.State(), DShow8::Stopped);
    EXPECT_EQ(player.Position(), 0.0);
}

// The game goes on in silence; only its diagnostics say why.
TEST_F(DShow8Test, UnplayableFilesLeaveThePlayerSilentAndTheDiagnosticsSayWhy) {
    const std::string missing = "/sounds/missing.mp3";
    const std::string garbage = "/sounds/garbage.mp3";
    const std::string fifo = "/sounds/fifo.mp3";
    put(files, garbage, "not an mp3, just words in a file");
    files.putNonRegular(fifo);
    const std::pair<std::string, std::string> cases[] = {
        {missing, "file not found"},
        {garbage, "not an MP3 file that can be decoded"},
        {fifo, kNotARegularFile},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        diagnostics.warnings.clear();
        // Each case first plays the good song, so the failed load must also end a playing song.
        player.Play();
        player.FileName(path);
        EXPECT_EQ(player.FileName(), path);
        EXPECT_FALSE(player.HasAudio());
        EXPECT_EQ(audio.liveVoices(), 0u);
        // Play, Pause and seeking on a failed load do nothing. The player then reads zero
        // duration, position and speed and stays stopped.
        player.Play();
        player.Pause();
        player.Position(3.0);
        EXPECT_EQ(player.Duration(), 0.0);
        EXPECT_EQ(player.Position(), 0.0);
        EXPECT_EQ(player.State(), DShow8::Stopped);
        EXPECT_EQ(player.Volume(), 0);
        EXPECT_EQ(player.Speed(), 0.0);
        // Exactly one warning is logged per bad file, naming both the path and the reason.
        EXPECT_THAT(diagnostics.warnings, ElementsAre(AllOf(HasSubstr(path), HasSubstr(reason))));
        player.FileName(song);
        EXPECT_TRUE(player.HasAudio());
    }
    // Reloading the good song between cases adds no warning, which is why the warnings are cleared
    // at the top of each pass.
    EXPECT_EQ(diagnostics.warnings.size(), 1u) << "a song that plays is no news";
}

TEST_F(DShow8Test, DieReleasesTheSongAndAFreshLoadWorks) {
    player.Play();
    // die drops the voice, the decoded song and the file name.
    player.die();
    EXPECT_EQ(audio.liveVoices(), 0u);
    EXPECT_FALSE(player.HasAudio());
    EXPECT_EQ(player.FileName(), "");
    EXPECT_EQ(player.Duration(), 0.0);
    // Play after die has no song to start; only the fresh load after it is checked.
    player.Play();

    player.FileName(song);
    player.Play();
    renderSeconds(0.2);
    EXPECT_NEAR(player.Position(), 0.2, kFrame);
}

// The song starts before it is decoded: its length is known at once, and played through, every
// frame is heard as the whole decode has it. The test renders far faster than real time, so a
// block the decoder had not reached yet (silent, and the position stays) is rendered again.
TEST(DShow8Streaming, KnowsItsLengthAtOnceAndPlaysTheWholeSongBitExact) {
    sim::MemoryFiles files;
    const std::string song = "/sounds/long.mp3";
    // At 20 s the song is long enough that decoding is still going on when play starts.
    put(files, song, testing::sineMp3({kOutputRate, 2, 20 * kOutputRate, 330.0}));
    std::string error;
    const auto whole = decodeMp3File(files, song, error);
    ASSERT_NE(whole, nullptr) << error;

    testing::MixerAudio reference;
    // The reference mixer plays the whole decode once, which gives the samples a play without
    // streaming produces.
    auto referenceVoice = reference.createVoice(whole, "whole");
    referenceVoice->play(false);
    const std::vector<int16_t> expected = reference.render(static_cast<int>(whole->frames()));

    testing::MixerAudio audio;
    sim::RecordingDiagnostics diagnostics;
    DShow8 player{audio, files, diagnostics};
    player.FileName(song);
    // The length is known exactly before the decode ends.
    EXPECT_EQ(player.Duration(), 20.0);
    player.Play();
    std::vector<int16_t> heard;
    int64_t before = 0;
    while (player.State() == DShow8::Playing && heard.size() < expected.size()) {
        const std::vector<int16_t> block = audio.render(Mixer::kBlockFrames);
        // State is read after the render. Once the song has ended, its voice no longer counts
        // frames, so the full length stands in for the position.
        const bool ended = player.State() != DShow8::Playing;
        const int64_t now = ended ? whole->frames() : audio.voices().at(0)->positionFrames();
        ASSERT_GE(now, before);
        // No frames moved because the decoder had not reached this block. Its silent output is
        // dropped, and after a 1 ms sleep the block is rendered again.
        if (now == before) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // Only the frames that moved are kept, two interleaved samples each: 300 frames moved
        // keeps 600 samples.
        heard.insert(heard.end(), block.begin(), block.begin() + 2 * (now - before));
        before = now;
    }
    EXPECT_EQ(player.Position(), player.Duration());
    // Equal sizes mean no frame was lost or heard twice. The comparison after this one then checks
    // every sample.
    ASSERT_EQ(heard.size(), expected.size());
    EXPECT_TRUE(heard == expected) << "the streamed song differs from the whole decode";
}

}  // namespace
}  // namespace tinselor
