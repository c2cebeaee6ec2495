#pragma once
#include <map>
#include <string>
#include <utility>

#include "platform/settings_store.h"

namespace tinselor::web {

// The settings in the page's localStorage, one key per value ("tinselor-settings:" and the
// application, section and key), written through at once. Where the browser keeps no storage for
// the page (turned off, or a private window that refuses it), the values last for this visit only.
class LocalStorageSettings : public SettingsStore {
public:
    static constexpr const char* kKeyPrefix = "tinselor-settings:";

    // `pageDefaults`: by key, what the page has in place of the game's own fallback (the service
    // is the page's own origin, not the desktop's localhost).
    explicit LocalStorageSettings(std::map<std::string, std::string> pageDefaults);

    std::string read(const std::string& application, const std::string& section, const std::string& key,
                     const std::string& fallback) override;
    void write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override;
    SettingsLoad loaded() const override { return loaded_; }
    bool takeSaveFailure() override { return std::exchange(failureUntold_, false); }

private:
    std::map<std::string, std::string> pageDefaults_;
    std::map<std::string, std::string> thisVisit_;
    SettingsLoad loaded_ = SettingsLoad::Whole;
    bool failureUntold_ = false;
};

}  // namespace tinselor::web
