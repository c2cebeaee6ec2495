#include <cstddef>
#include <cstdint>

#include <string>

#include "fuzz/scratch_file.h"
#include "platform/linux/disk_files.h"
#include "platform/sound_files.h"

using tinselor::fuzz::expect;

// Music files: a damaged one gives no sound at all and a reason, never a sound the mixer cannot play.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tinselor::DiskFiles disk;
    std::string error;
    const auto sound = tinselor::decodeMp3File(disk, tinselor::fuzz::writeScratchFile("in.mp3", data, size), error);
    expect(!sound == !error.empty());
    if (sound) {
        expect(sound->channels >= 1 && sound->channels <= 2 && sound->sampleRate > 0);
        expect(!sound->samples.empty() && sound->samples.size() % static_cast<size_t>(sound->channels) == 0);
    }
    return 0;
}
