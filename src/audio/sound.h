#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio_output.h"
#include "platform/trace.h"

namespace tinselor {

// A sound handle: one loaded recording the game plays, with its own position, volume, pan and
// rate. Whoever holds the last reference owns it; dropping it silences the sound.
class Sound {
public:
    static constexpr int32_t PlayOnce = 0;
    static constexpr int32_t PlayLooping = 1;
    static constexpr int32_t StatusPlaying = 1;
    static constexpr int32_t StatusLooping = 4;

    // `trim` is the player's level for this kind of sound (speech, effects, menu music), in the
    // units of SetVolume; every volume the game sets is heard that much lower.
    Sound(std::unique_ptr<Voice> voice, std::string name, Trace& trace, int32_t trim = 0);

    void Play(int32_t flags);
    void Stop();
    // 0 stopped, 1 playing once, 5 playing looped.
    int32_t GetStatus() const;
    void SetVolume(int32_t volume);
    void SetPan(int32_t pan);
    void SetFrequency(int32_t hz);
    int32_t GetFrequency() const;
    // A new level for this kind of sound, heard at once.
    void SetTrim(int32_t trim);

    // The path under the sounds folder, as traces and logs name it.
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<Voice> voice_;
    std::string name_;
    Trace& trace_;
    int32_t trim_;
    int32_t volume_ = 0;  // as the game last set it, before the trim
};

using SoundHandle = std::shared_ptr<Sound>;

}  // namespace tinselor
