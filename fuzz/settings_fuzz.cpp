#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/scratch_file.h"
#include "platform/linux/keyfile_settings.h"

using tinselor::fuzz::expect;

// The settings file is the player's to edit by hand. Whatever it holds, every setting the game
// asks for can be read, and a value written is the value read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = tinselor::fuzz::writeScratchFile("settings.ini", data, size);
    // A damaged file is kept aside under a new name whenever the copy already there differs:
    // left in place, millions of inputs would leave millions of copies.
    std::error_code ignored;
    std::filesystem::remove(path + ".damaged", ignored);
    tinselor::KeyFileSettings settings(path);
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
