#include <cstddef>
#include <cstdint>

#include "fuzz/scratch_file.h"
#include "platform/linux/disk_files.h"
#include "platform/sound_files.h"

using tinselor::fuzz::expect;

// Any file put in the sound folder either loads as a sound the mixer can play or is refused with a
// number and a reason for the fatal-load message. A load that never ends shows as a -timeout.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tinselor::DiskFiles disk;
    const tinselor::LoadResult result =
        tinselor::loadWavFile(disk, tinselor::fuzz::writeScratchFile("in.wav", data, size));
    if (result.sound) {
        const tinselor::PcmSound& sound = *result.sound;
        expect(sound.channels >= 1 && sound.channels <= 2 && sound.sampleRate > 0);
        expect(!sound.samples.empty() && sound.samples.size() % static_cast<size_t>(sound.channels) == 0);
        // The samples come from the bytes: a sound can never be larger than its file.
        expect(sound.samples.size() <= size);
    } else {
        expect(result.errorNumber != 0 && !result.errorDescription.empty());
    }
    return 0;
}
