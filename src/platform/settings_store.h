#pragma once
#include <string>

namespace tinselor {

// The per-user settings: string values under an application, a section and a key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string read(const std::string& application, const std::string& section, const std::string& key,
                             const std::string& fallback) = 0;
    // Written through at once: a crash right after must not lose it.
    virtual void write(const std::string& application, const std::string& section, const std::string& key,
                       const std::string& value) = 0;
};

}  // namespace tinselor
