#include "platform/web/served_sounds.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "audio/sound_names.h"

namespace tinselor::web {

std::string servedSoundUrl(const std::string& path) {
    const std::string folder = std::string(kSoundsFolder) + "/";
    if (path.compare(0, folder.size(), folder) != 0 || path.find("..") != std::string::npos) return {};
    return "sounds/" + path.substr(folder.size());
}

void listServedSounds() {
    namespace fs = std::filesystem;
    for (const auto& file : sounds::all) {
        const std::string_view name = file.path;
        if (name.size() < 4 || name.substr(name.size() - 4) != ".wav") continue;
        const fs::path path = fs::path(kSoundsFolder) / fs::path(std::string(name));
        std::error_code ignored;
        fs::create_directories(path.parent_path(), ignored);
        std::ofstream{path};
    }
}

}  // namespace tinselor::web
