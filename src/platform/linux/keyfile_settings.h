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
// The file is read once; every write rewrites it whole with our atomic file writer.
class KeyFileSettings : public SettingsStore {
public:
    // A missing file means defaults. A file with lines GLib rejects gives what the other lines
    // hold; its bytes are first copied aside (settings.ini.damaged, or .damaged.2 and so on when
    // that name holds something else), so no write can lose what the player put there by hand.
    // A file that cannot be read at all, or not be copied aside, is never written over.
    explicit KeyFileSettings(std::string path);
    ~KeyFileSettings() override;
    KeyFileSettings(const KeyFileSettings&) = delete;
    KeyFileSettings& operator=(const KeyFileSettings&) = delete;

    std::string read(const std::string& application, const std::string& section, const std::string& key,
                     const std::string& fallback) override;
    void write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override;
    bool damagedOnLoad() const override { return damaged_; }

private:
    void load();
    void save();

    std::string path_;
    GKeyFile* file_;
    bool damaged_ = false;
    bool writable_ = true;
};

}  // namespace tinselor
