#pragma once
#include <memory>
#include <string>

#include "platform/audio_output.h"
#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/pcm_sound.h"
#include "platform/sound_files.h"

namespace tinselor {

// The music player: one MP3 song at a time, played as one voice of the mixer while the rest of it
// is decoded ahead of the play position, so no key waits for a whole song to decode.
// Positions and durations are in seconds, volume in hundredths of a dB (-10000..0), balance
// -10000..10000. A song that cannot be played is silence: the game goes on, and only the
// diagnostics are told why.
class DShow8 {
public:
    static constexpr long Stopped = 0;
    static constexpr long Playing = 1;
    static constexpr long Paused = 2;

    DShow8(AudioOutput& audio, const Files& files, Diagnostics& diagnostics);

    std::string FileName() const { return fileName_; }
    // Drops the song playing and loads this one, stopped at its start.
    void FileName(const std::string& path);

    // Starts or continues; from the start again when the song was played or stopped to its end.
    void Play();
    void Pause();
    // Stops at the end, so the next Play starts from the beginning.
    void StopPlaying();

    double Position() const;
    void Position(double seconds);
    long State() const;
    double Speed() const;
    void Speed(double factor);
    double Duration() const;
    long Volume() const;
    void Volume(long hundredthsDb);
    long Balance() const;
    void Balance(long balance);
    bool HasAudio() const { return voice_ != nullptr; }
    // The playback rate in Hz the song's speed gives; 0 with nothing loaded.
    int32_t Frequency() const { return voice_ ? voice_->frequency() : 0; }

    // Lets the song go; a later FileName loads another.
    void die();

private:
    enum class Mode { Stopped, Playing, Paused };

    // A voice played once stops by itself at its end and goes back to frame 0; to the game that
    // is a song at its end.
    bool endedByItself() const;
    void noteEndReachedByItself();

    AudioOutput& audio_;
    const Files& files_;
    Diagnostics& diagnostics_;
    std::string fileName_;
    std::unique_ptr<Mp3Stream> stream_;
    std::shared_ptr<const PcmSound> song_;
    std::unique_ptr<Voice> voice_;
    Mode mode_ = Mode::Stopped;
    // Set when the song was stopped or moved to its very end while not playing.
    bool parkedAtEnd_ = false;
    double speed_ = 1.0;
    long volume_ = 0;
    long balance_ = 0;
};

}  // namespace tinselor
