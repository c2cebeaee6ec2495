#pragma once
#include <string>

#include "platform/linux/coalescing_file_writer.h"
#include "platform/settings_store.h"

typedef struct _GKeyFile GKeyFile;

namespace tinselor {

// The settings in one INI file (GLib's key-file format), one group per application and section,
// named "application/section":
//
//   [Quillmoor, QM/Tinselor]
//   Volume=-1200
//
// The file is read once; every write rewrites it whole with our atomic file writer, on a thread of
// its own, so that no key waits for the disk (see CoalescingFileWriter). Players edit
// it by hand, so what editors do to it is forgiven: a byte-order mark at its start, a group line
// that lost its "]", a group name typed with other blanks or case (read as the group it plainly
// is), and values in Latin-1 (read as such, written back as UTF-8).
class KeyFileSettings : public SettingsStore {
public:
    // A missing file means defaults. A file with lines GLib rejects gives what the other lines
    // hold; its bytes are first copied aside (settings.ini.damaged, or .damaged.2 and so on when
    // that name holds something else), so no write can lose what the player put there by hand.
    // A file that cannot be read at all, or not be copied aside, is never written over.
    // Repairing a damaged file takes time in proportion to its length. Saves go through `calls`.
    explicit KeyFileSettings(std::string path, DiskCalls& calls = DiskCalls::system());
    ~KeyFileSettings() override;
    KeyFileSettings(const KeyFileSettings&) = delete;
    KeyFileSettings& operator=(const KeyFileSettings&) = delete;

    std::string read(const std::string& application, const std::string& section, const std::string& key,
                     const std::string& fallback) override;
    void write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override;
    SettingsLoad loaded() const override { return loaded_; }
    void flush() override { writer_.flush(); }
    bool takeSaveFailure() override { return writer_.takeFailure(); }

private:
    void load();
    void save();
    // The group of that name, taking in the keys of groups that are the same name typed otherwise.
    void adoptLookalikeGroups(const std::string& group);

    std::string path_;
    GKeyFile* file_;
    SettingsLoad loaded_ = SettingsLoad::Whole;
    CoalescingFileWriter writer_;
};

}  // namespace tinselor
