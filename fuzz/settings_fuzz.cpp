#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/scratch_file.h"
#include "platform/linux/keyfile_settings.h"

using tinselor::fuzz::expect;

// The settings file is the player's to edit by hand. Whatever it holds, every setting the game
// asks for can be read, and a value written is the value read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tinselor::KeyFileSettings settings(tinselor::fuzz::writeScratchFile("settings.ini", data, size));
    const char* const application = "Quillmoor, QM";
    const char* const section = "Tinselor";
    for (const char* key : {"username", "bvol", "version", "speech", "server"}) {
        const std::string first = settings.read(application, section, key, "fallback");
        expect(settings.read(application, section, key, "fallback") == first);
    }
    settings.write(application, section, "username", "Ann \"the\" = [Bold]; #1");
    expect(settings.read(application, section, "username", "") == "Ann \"the\" = [Bold]; #1");
    return 0;
}
