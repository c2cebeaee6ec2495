#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pcm_sound.h"

namespace tinselor {

// One playing copy of a recording, with its own position, volume, pan and rate. Called from the
// game thread only. Destroying it silences it.
//   volume: hundredths of a dB of attenuation, -10000 (silence) .. 0 (the file's own level)
//   pan:    -10000 (left only) .. 10000 (right only); the attenuation of the opposite channel
//   frequency: playback rate in Hz, 100 .. 200000
class Voice {
public:
    virtual ~Voice() = default;
    // Starts from the current position. A voice played once stops by itself at its end and goes
    // back to the start; a looping voice plays until stopped.
    virtual void play(bool loop) = 0;
    // Halts at once, as playing() and the position tell, though the sound fades out over the next
    // 3 ms so that it does not click. Keeps the position, so play() continues from there.
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    virtual bool looping() const = 0;
    virtual void setVolume(int32_t volume) = 0;
    virtual int32_t volume() const = 0;
    virtual void setPan(int32_t pan) = 0;
    virtual int32_t pan() const = 0;
    virtual void setFrequency(int32_t hz) = 0;
    virtual int32_t frequency() const = 0;
    virtual int64_t positionFrames() const = 0;
    virtual void setPositionFrames(int64_t frame) = 0;
};

// The audio device and its mixer.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // False, with a reason, when no output device can be opened.
    virtual bool open(std::string& error) = 0;
    virtual void close() = 0;
    // `name` is what logs and traces call the voice (its path under the sounds folder).
    virtual std::unique_ptr<Voice> createVoice(std::shared_ptr<const PcmSound> sound, const std::string& name) = 0;
};

}  // namespace tinselor
