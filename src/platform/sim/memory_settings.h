#pragma once
#include <map>
#include <string>

#include "platform/settings_store.h"

namespace tinselor::sim {

class MemorySettings : public SettingsStore {
public:
    std::string read(const std::string& application, const std::string& section, const std::string& key,
                     const std::string& fallback) override {
        auto found = values_.find(application + "/" + section + "/" + key);
        return found == values_.end() ? fallback : found->second;
    }
    void write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override {
        values_[application + "/" + section + "/" + key] = value;
    }
    bool damagedOnLoad() const override { return damaged; }

    // What the real store reports when the file it read had lines it could not use.
    bool damaged = false;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace tinselor::sim
