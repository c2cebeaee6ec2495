#include "platform/paths.h"

#include <cstdlib>

namespace tinselor {
namespace {

std::string xdgFolder(const char* variable, const char* homeFallback) {
    const char* value = std::getenv(variable);
    // The rules say a relative value is invalid and must be ignored.
    if (value && value[0] == '/') return std::string(value) + "/tinselor";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/" + homeFallback + "/tinselor";
}

}  // namespace

GamePaths userPaths(const std::string& programDir) {
    return {programDir, xdgFolder("XDG_CONFIG_HOME", ".config"), xdgFolder("XDG_DATA_HOME", ".local/share")};
}

}  // namespace tinselor
