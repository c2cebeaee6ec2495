#include "audio/dshow8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "support/sine_mp3.h"
#include "support/temp_dir.h"

namespace tinselor {
namespace {

constexpr int kOutputRate = 44100;

// Voices that move only when the test renders output frames, as the mixer's would: a voice
// played once stops at its end and goes back to frame 0.
class SteppedAudio : public AudioOutput {
public:
    class SteppedVoice : public Voice {
    public:
        SteppedVoice(SteppedAudio& owner, std::shared_ptr<const PcmSound> sound)
            : owner_(owner), sound_(std::move(sound)), frequency_(sound_->sampleRate) {
            owner_.voices_.push_back(this);
        }
        ~SteppedVoice() override { std::erase(owner_.voices_, this); }

        void play(bool loop) override { playing_ = true, looping_ = loop; }
        void stop() override { playing_ = false; }
        bool playing() const override { return playing_; }
        bool looping() const override { return looping_; }
        void setVolume(int32_t volume) override { volume_ = volume; }
        int32_t volume() const override { return volume_; }
        void setPan(int32_t pan) override { pan_ = pan; }
        int32_t pan() const override { return pan_; }
        void setFrequency(int32_t hz) override { frequency_ = hz; }
        int32_t frequency() const override { return frequency_; }
        int64_t positionFrames() const override { return static_cast<int64_t>(position_); }
        void setPositionFrames(int64_t frame) override { position_ = static_cast<double>(frame); }

        void render(int outputFrames) {
            if (!playing_) return;
            position_ += static_cast<double>(outputFrames) * frequency_ / kOutputRate;
            if (position_ < static_cast<double>(sound_->frames())) return;
            playing_ = false;
            position_ = 0;
        }

    private:
        SteppedAudio& owner_;
        std::shared_ptr<const PcmSound> sound_;
        bool playing_ = false, looping_ = false;
        int32_t volume_ = 0, pan_ = 0, frequency_;
        double position_ = 0;
    };

    bool open(std::string&) override { return true; }
    void close() override {}
    std::unique_ptr<Voice> createVoice(std::shared_ptr<const PcmSound> sound, const std::string&) override {
        return std::make_unique<SteppedVoice>(*this, std::move(sound));
    }

    void render(int outputFrames) {
        for (SteppedVoice* voice : voices_) voice->render(outputFrames);
    }
    size_t liveVoices() const { return voices_.size(); }
    const SteppedVoice& onlyVoice() const { return *voices_.at(0); }

private:
    std::vector<SteppedVoice*> voices_;
};

class DShow8Test : public ::testing::Test {
protected:
    void SetUp() override {
        testing::writeSineMp3(song, {kOutputRate, 1, kSongFrames, 440.0});
        player.FileName(song);
        ASSERT_TRUE(player.HasAudio());
    }

    void renderSeconds(double seconds) { audio.render(static_cast<int>(std::lround(seconds * kOutputRate))); }

    static constexpr int64_t kSongFrames = 66150;  // 1.5 s
    testing::TempDir dir;
    const std::string song = dir.file("song.mp3").string();
    SteppedAudio audio;
    DShow8 player{audio};
};

// What one frame of the song lasts: positions are exact to the frame.
constexpr double kFrame = 1.0 / kOutputRate;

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
    audio.render(22050);
    EXPECT_NEAR(player.Position(), 0.5, kFrame);
}

TEST_F(DShow8Test, PauseKeepsThePositionAndPlayContinuesFromIt) {
    player.Play();
    renderSeconds(0.4);
    player.Pause();
    EXPECT_EQ(player.State(), DShow8::Paused);
    renderSeconds(0.5);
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
    EXPECT_EQ(player.Position(), player.Duration());
    renderSeconds(0.2);
    EXPECT_EQ(player.Position(), player.Duration());

    player.Play();
    EXPECT_EQ(player.Position(), 0.0);
    renderSeconds(0.25);
    EXPECT_NEAR(player.Position(), 0.25, kFrame);
}

TEST_F(DShow8Test, ASongPlayedToItsEndReadsItsDurationUntilPlayedAgain) {
    player.Play();
    // The game's own wait for the end of a song: it must end.
    int renders = 0;
    while (player.Position() < player.Duration() && renders < 1000) {
        audio.render(1024);
        ++renders;
    }
    EXPECT_EQ(player.Position(), player.Duration());
    EXPECT_EQ(player.State(), DShow8::Stopped);
    EXPECT_EQ(renders, static_cast<int>(std::ceil(player.Duration() * kOutputRate / 1024)));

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
    player.Position(1.0);
    renderSeconds(0.1);
    EXPECT_NEAR(player.Position(), 1.1, kFrame);
    EXPECT_EQ(player.State(), DShow8::Playing);

    player.Position(player.Duration() + 1.0);
    EXPECT_EQ(player.Position(), player.Duration());
    EXPECT_FALSE(audio.onlyVoice().playing());
}

TEST_F(DShow8Test, SpeedScalesTheVoiceRateWithinWhatAVoiceTakes) {
    struct Case {
        double set;
        double speed;
        int32_t hz;
    };
    for (const Case& c : {Case{2.0, 2.0, 88200}, Case{0.5, 0.5, 22050}, Case{0.0, 0.1, 4410},
                          Case{-3.0, 0.1, 4410}, Case{10.0, 200000.0 / kOutputRate, 200000}}) {
        SCOPED_TRACE(c.set);
        player.Speed(c.set);
        EXPECT_DOUBLE_EQ(player.Speed(), c.speed);
        EXPECT_EQ(audio.onlyVoice().frequency(), c.hz);
    }
}

TEST_F(DShow8Test, PositionCountsSongTimeAtAnySpeed) {
    player.Speed(2.0);
    player.Play();
    renderSeconds(0.25);
    EXPECT_NEAR(player.Position(), 0.5, 2 * kFrame);
}

TEST_F(DShow8Test, VolumeAndBalanceAreClampedAndReachTheVoice) {
    struct Case {
        long volume, expectedVolume, balance, expectedBalance;
    };
    for (const Case& c : {Case{500, 0, 20000, 10000}, Case{-20000, -10000, -20000, -10000},
                          Case{-1234, -1234, 2500, 2500}}) {
        player.Volume(c.volume);
        player.Balance(c.balance);
        EXPECT_EQ(player.Volume(), c.expectedVolume);
        EXPECT_EQ(audio.onlyVoice().volume(), c.expectedVolume);
        EXPECT_EQ(player.Balance(), c.expectedBalance);
        EXPECT_EQ(audio.onlyVoice().pan(), c.expectedBalance);
    }
}

TEST_F(DShow8Test, SettingsCarryOverToTheNextSong) {
    player.Volume(-800);
    player.Balance(-300);
    player.Speed(1.5);
    player.FileName(song);
    EXPECT_EQ(audio.onlyVoice().volume(), -800);
    EXPECT_EQ(audio.onlyVoice().pan(), -300);
    EXPECT_EQ(audio.onlyVoice().frequency(), 66150);
}

TEST_F(DShow8Test, LoadingAnotherSongDropsThePlayingOne) {
    player.Play();
    renderSeconds(0.3);
    player.FileName(song);
    EXPECT_EQ(audio.liveVoices(), 1u);
    EXPECT_EQ(player.State(), DShow8::Stopped);
    EXPECT_EQ(player.Position(), 0.0);
}

TEST_F(DShow8Test, UnplayableFilesLeaveThePlayerSilent) {
    const std::string missing = dir.file("missing.mp3").string();
    const std::string garbage = dir.file("garbage.mp3").string();
    std::ofstream{garbage} << "not an mp3, just words in a file";

    for (const std::string& path : {missing, garbage}) {
        SCOPED_TRACE(path);
        player.Play();
        player.FileName(path);
        EXPECT_EQ(player.FileName(), path);
        EXPECT_FALSE(player.HasAudio());
        EXPECT_EQ(audio.liveVoices(), 0u);
        player.Play();
        player.Pause();
        player.Position(3.0);
        EXPECT_EQ(player.Duration(), 0.0);
        EXPECT_EQ(player.Position(), 0.0);
        EXPECT_EQ(player.State(), DShow8::Stopped);
        EXPECT_EQ(player.Volume(), 0);
        EXPECT_EQ(player.Speed(), 0.0);
        player.FileName(song);
    }
}

TEST_F(DShow8Test, DieReleasesTheSongAndAFreshLoadWorks) {
    player.Play();
    player.die();
    EXPECT_EQ(audio.liveVoices(), 0u);
    EXPECT_FALSE(player.HasAudio());
    EXPECT_EQ(player.FileName(), "");
    EXPECT_EQ(player.Duration(), 0.0);
    player.Play();

    player.FileName(song);
    player.Play();
    renderSeconds(0.2);
    EXPECT_NEAR(player.Position(), 0.2, kFrame);
}

}  // namespace
}  // namespace tinselor
