#pragma once
#include <memory>
#include <string>

#include "platform/pcm_sound.h"

namespace tinselor {

struct LoadResult {
    std::shared_ptr<const PcmSound> sound;  // null on failure
    int errorNumber = 0;
    std::string errorDescription;
};

// PCM WAV, 8- or 16-bit, mono or stereo, any rate. Anything else is refused with a reason the
// player can be told: missing, truncated, not PCM, not a WAV file at all.
LoadResult loadWavFile(const std::string& path);

// An MP3 decoded whole, at its own rate and channel count. A missing or broken file gives an
// empty result and no message: music is never worth stopping the game for.
std::shared_ptr<const PcmSound> decodeMp3File(const std::string& path);

}  // namespace tinselor
