#pragma once
#include <string>

#include "platform/settings_store.h"

typedef struct _GKeyFile GKeyFile;

namespace tinselor {

// The settings in one INI file (GLib's key-file format), one group per application and section,
// named "application/section":
//
//   [Quillmoor, QM/Tinselor]
//   Volume=-1200
//
// The file is read once; every write rewrites it whole, atomically and durably.
class KeyFileSettings : public SettingsStore {
public:
    // A missing file means defaults; a damaged one is ignored with a warning and replaced by the
    // next write.
    explicit KeyFileSettings(std::string path);
    ~KeyFileSettings() override;
    KeyFileSettings(const KeyFileSettings&) = delete;
    KeyFileSettings& operator=(const KeyFileSettings&) = delete;

    std::string read(const std::string& application, const std::string& section, const std::string& key,
                     const std::string& fallback) override;
    void write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override;

private:
    void save();

    std::string path_;
    GKeyFile* file_;
};

}  // namespace tinselor
