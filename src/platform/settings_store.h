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
    // True when the stored settings could be read only in part. The player must hear it: a name
    // asked again or a volume back at full is otherwise a mystery.
    virtual bool damagedOnLoad() const = 0;
};

}  // namespace tinselor
