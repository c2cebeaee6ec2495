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
    SettingsLoad loaded() const override { return load; }

    // What the real store reports of the file it read: lines it could not use, or a file it
    // could not read at all. Values written stay in memory either way, as the real store's do.
    SettingsLoad load = SettingsLoad::Whole;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace tinselor::sim
