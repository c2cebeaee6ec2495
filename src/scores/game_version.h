#pragma once

namespace tinselor {

// The web service is asked whether this is still the current version; the score files are
// marked with it too.
inline constexpr const char* kGameVersion = "1.22";

}  // namespace tinselor
