#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/settings_store.h"

namespace tinselor::sim {

// Values are read back at once and saved as the real store saves them, off the game thread: here
// when the game thread next blocks in wait() (see SimPlatform), or at flush().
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
        unsaved_ = true;
    }
    SettingsLoad loaded() const override { return load; }
    void flush() override { saveWaiting(); }

    bool takeSaveFailure() override { return std::exchange(failureUntold_, false); }

    void saveWaiting() {
        if (!unsaved_) return;
        unsaved_ = false;
        failureUntold_ = diskFull;
        if (!diskFull) saved_ = values_;
        ++saves;
        if (onSave) onSave();
    }
    // What a save last put on the disk.
    std::string saved(const std::string& application, const std::string& section, const std::string& key,
                      const std::string& fallback) const {
        auto found = saved_.find(application + "/" + section + "/" + key);
        return found == saved_.end() ? fallback : found->second;
    }
    int saves = 0;
    std::function<void()> onSave;  // called by each save, once it is made

    // What the real store reports of the file it read: lines it could not use, or a file it
    // could not read at all. Values written stay in memory either way, as the real store's do.
    SettingsLoad load = SettingsLoad::Whole;
    // Saves fail as on a full disk: what is saved stays as it was.
    bool diskFull = false;

private:
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> saved_;
    bool unsaved_ = false;
    bool failureUntold_ = false;
};

}  // namespace tinselor::sim
