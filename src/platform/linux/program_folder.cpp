/*
 * Reads the /proc/self/exe link to find the executable's folder, and falls back to "." on error.
 */
#include "platform/linux/program_folder.h"

#include <filesystem>

namespace tinselor {

std::string programFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

}  // namespace tinselor
