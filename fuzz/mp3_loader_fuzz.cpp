#include <cstddef>
#include <cstdint>

#include "fuzz/scratch_file.h"
#include "platform/sound_files.h"

using tinselor::fuzz::expect;

// Music files: a damaged one gives no sound at all, never a sound the mixer cannot play.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto sound = tinselor::decodeMp3File(tinselor::fuzz::writeScratchFile("in.mp3", data, size));
    if (sound) {
        expect(sound->channels >= 1 && sound->channels <= 2 && sound->sampleRate > 0);
        expect(!sound->samples.empty() && sound->samples.size() % static_cast<size_t>(sound->channels) == 0);
    }
    return 0;
}
