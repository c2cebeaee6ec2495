/*
 * Stores settings in page storage under the prefix, application, section and key. A read tries
 * values kept for this visit, then storage, then defaults the page gave by key alone, then the
 * caller's fallback. The constructor probes the prefix key once to learn whether storage is kept
 * at all; write keeps a value in memory when storage is unsavable or refuses it.
 */
#include "platform/web/local_storage_settings.h"

#include "platform/web/page_calls.h"

namespace tinselor::web {
namespace {

std::string keyOf(const std::string& application, const std::string& section, const std::string& key) {
    return LocalStorageSettings::kKeyPrefix + application + "/" + section + "/" + key;
}

}  // namespace

LocalStorageSettings::LocalStorageSettings(std::map<std::string, std::string> pageDefaults)
    : pageDefaults_(std::move(pageDefaults)) {
    int32_t length = 0;
    char* bytes = tinselor_storage_get(kKeyPrefix, &length);
    takePageBytes(bytes, length);
    // Only -2 (no storage) changes loaded_; otherwise it keeps its initial value.
    if (length == -2) loaded_ = SettingsLoad::Unsavable;
}

std::string LocalStorageSettings::read(const std::string& application, const std::string& section,
                                       const std::string& key, const std::string& fallback) {
    const std::string name = keyOf(application, section, key);
    // Values kept for this visit win over anything stored.
    if (const auto kept = thisVisit_.find(name); kept != thisVisit_.end()) return kept->second;
    int32_t length = 0;
    char* bytes = tinselor_storage_get(name.c_str(), &length);
    if (length >= 0) return takePageBytes(bytes, length);
    // Page defaults are looked up by key alone, whatever the application and section.
    const auto given = pageDefaults_.find(key);
    return given != pageDefaults_.end() ? given->second : fallback;
}

void LocalStorageSettings::write(const std::string& application, const std::string& section, const std::string& key,
                                 const std::string& value) {
    const std::string name = keyOf(application, section, key);
    // A value that could not be stored (a full storage) still holds for this visit. Unsavable
    // storage was told of at the start; a full one is told when it refuses.
    if (loaded_ == SettingsLoad::Unsavable) {
        thisVisit_[name] = value;
    } else if (!tinselor_storage_set(name.c_str(), value.data(), static_cast<int32_t>(value.size()))) {
        thisVisit_[name] = value;
        failureUntold_ = true;
    } else {
        // After a successful store the memory copy goes, so later reads come from storage, and the
        // untold failure is cleared.
        thisVisit_.erase(name);
        failureUntold_ = false;
    }
}

}  // namespace tinselor::web
