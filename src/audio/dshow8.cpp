/*
 * Plays one MP3 song through a single mixer voice and keeps its own mode (stopped, playing or
 * paused) beside a flag for a song held at its end, because a voice played once stops and rewinds
 * to frame 0 by itself. Play, Pause and seeking first fold such a self-ended play into that state
 * through noteEndReachedByItself, so Position, State and the next Play all treat the song as
 * finished. Volume, balance and speed outlive songs: they are stored even with no voice and
 * applied to each voice FileName creates.
 */
#include "audio/dshow8.h"

#include <algorithm>
#include <cmath>

namespace tinselor {
namespace {

constexpr long kSilence = -10000;
constexpr long kFullVolume = 0;
constexpr long kBalanceLimit = 10000;
// Any speed below this, negative ones included, is raised to it.
constexpr double kSlowestSpeed = 0.1;
constexpr double kLowestVoiceHz = 100.0;
// Also caps the speed for each song: at 44100 Hz the fastest speed is 200000 / 44100, about 4.53.
constexpr double kHighestVoiceHz = 200000.0;

}  // namespace

DShow8::DShow8(AudioOutput& audio, const Files& files, Diagnostics& diagnostics)
    : audio_(audio), files_(files), diagnostics_(diagnostics) {}

void DShow8::FileName(const std::string& path) {
    // The old song goes first, so a failed load leaves nothing of it behind.
    die();
    // The name is kept even when the song fails below; Play still does nothing without a voice.
    fileName_ = path;
    std::string error;
    stream_ = streamMp3File(files_, path, error);
    if (!stream_) {
        diagnostics_.warn("a song cannot be played (" + error + "); the game goes on without it");
        return;
    }
    song_ = stream_->sound();
    voice_ = audio_.createVoice(song_, path);
    if (!voice_) {
        song_.reset();
        stream_.reset();
        return;
    }
    // The new voice takes the kept volume, balance and speed; Speed recomputes the rate for this
    // song's sample rate and may lower the stored speed.
    voice_->setVolume(static_cast<int32_t>(volume_));
    voice_->setPan(static_cast<int32_t>(balance_));
    Speed(speed_);
}

void DShow8::Play() {
    if (fileName_.empty() || !voice_) return;
    // A song that ended, was stopped, or was moved to its end starts again from frame 0; a paused
    // one goes on from where it is.
    noteEndReachedByItself();
    if (parkedAtEnd_) {
        voice_->setPositionFrames(0);
        parkedAtEnd_ = false;
    }
    voice_->play(false);
    mode_ = Mode::Playing;
}

void DShow8::Pause() {
    if (!voice_) return;
    noteEndReachedByItself();
    voice_->stop();
    mode_ = Mode::Paused;
}

void DShow8::StopPlaying() {
    if (!voice_) return;
    voice_->stop();
    mode_ = Mode::Stopped;
    parkedAtEnd_ = true;
}

double DShow8::Position() const {
    if (!voice_) return 0.0;
    if (parkedAtEnd_) return Duration();
    // The position is read before asking whether the voice still plays: a voice that ends in
    // between has gone back to frame 0, and must read as the end, not the start.
    const int64_t frame = voice_->positionFrames();
    if (endedByItself()) return Duration();
    // Frames over the song's rate: 88200 frames at 44100 Hz read as 2.0 s.
    return static_cast<double>(frame) / song_->sampleRate;
}

void DShow8::Position(double seconds) {
    if (!voice_) return;
    noteEndReachedByItself();
    const int64_t last = song_->frames();
    // NaN seeks to the start; the target is clamped to 0..frames and rounded, so 1.5 s at 44100 Hz
    // is frame 66150.
    const double wanted = std::isnan(seconds) ? 0.0 : seconds * song_->sampleRate;
    const int64_t frame = static_cast<int64_t>(std::llround(std::clamp(wanted, 0.0, static_cast<double>(last))));
    // A seek to or past the end parks the song there instead of setting the voice's position: a
    // playing song reads as stopped, a paused one stays paused, and either restarts from 0 on
    // Play.
    if (frame >= last) {
        voice_->stop();
        if (mode_ == Mode::Playing) mode_ = Mode::Stopped;
        parkedAtEnd_ = true;
        return;
    }
    // Cleared so the next Play goes on from this frame instead of rewinding.
    parkedAtEnd_ = false;
    voice_->setPositionFrames(frame);
}

long DShow8::State() const {
    // State is const and cannot update the mode, so a self-ended voice reads as stopped while the
    // mode still says playing.
    if (!voice_ || endedByItself()) return Stopped;
    switch (mode_) {
        case Mode::Playing: return Playing;
        case Mode::Paused: return Paused;
        case Mode::Stopped: break;
    }
    return Stopped;
}

double DShow8::Speed() const { return voice_ ? speed_ : 0.0; }

void DShow8::Speed(double factor) {
    // NaN means normal speed; the value is stored even with no voice loaded.
    speed_ = std::isnan(factor) ? 1.0 : std::max(factor, kSlowestSpeed);
    if (!voice_) return;
    const double rate = song_->sampleRate;
    speed_ = std::min(speed_, kHighestVoiceHz / rate);
    // The rate is clamped as well: for a 500 Hz song, speed 0.1 gives 50 Hz, heard at 100 Hz while
    // Speed still reads 0.1.
    const double hz = std::clamp(rate * speed_, kLowestVoiceHz, kHighestVoiceHz);
    voice_->setFrequency(static_cast<int32_t>(std::lround(hz)));
}

double DShow8::Duration() const {
    if (!song_) return 0.0;
    return static_cast<double>(song_->frames()) / song_->sampleRate;
}

long DShow8::Volume() const { return voice_ ? volume_ : 0; }

void DShow8::Volume(long hundredthsDb) {
    volume_ = std::clamp(hundredthsDb, kSilence, kFullVolume);
    if (voice_) voice_->setVolume(static_cast<int32_t>(volume_));
}

long DShow8::Balance() const { return voice_ ? balance_ : 0; }

void DShow8::Balance(long balance) {
    balance_ = std::clamp(balance, -kBalanceLimit, kBalanceLimit);
    if (voice_) voice_->setPan(static_cast<int32_t>(balance_));
}

void DShow8::die() {
    // The voice is stopped before being released; the mode and flag are reset so the next song
    // starts fresh.
    if (voice_) voice_->stop();
    voice_.reset();
    song_.reset();
    stream_.reset();
    fileName_.clear();
    mode_ = Mode::Stopped;
    parkedAtEnd_ = false;
}

// Only a voice the player meant to be playing can end by itself; a paused or stopped voice is not
// playing on purpose. Needs a voice loaded.
bool DShow8::endedByItself() const { return mode_ == Mode::Playing && !voice_->playing(); }

// Turns an end seen only through the voice into the stopped-at-end state, so it keeps reading as
// the end after the voice's position has rewound.
void DShow8::noteEndReachedByItself() {
    if (!endedByItself()) return;
    mode_ = Mode::Stopped;
    parkedAtEnd_ = true;
}

}  // namespace tinselor
