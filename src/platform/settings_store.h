#pragma once
#include <string>

namespace tinselor {

// How the stored settings came in at start-up.
enum class SettingsLoad {
    Whole,      // read whole, or none stored yet
    Damaged,    // some lines could not be read: the rest is in force, and changes are saved
    Unsavable,  // they could not be read at all (or not be kept aside): the file is never written over
};

// The per-user settings: string values under an application, a section and a key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string read(const std::string& application, const std::string& section, const std::string& key,
                             const std::string& fallback) = 0;
    // Read back at once, and saved soon after without the caller waiting for the disk: a key that
    // changes a setting is heard first. Quick writes are saved together. An unsavable store keeps
    // the value for this run only.
    virtual void write(const std::string& application, const std::string& section, const std::string& key,
                       const std::string& value) = 0;
    // Returns once every write so far is saved; the game's shut-down calls it, so a close or a
    // close signal right after a change keeps it. A store that saves as it is written has nothing
    // to wait for.
    virtual void flush() {}
    // True once after a save failed (a full or read-only disk) with no later save kept: the player
    // must hear that a change will be lost at the end of this run. Asking clears it.
    virtual bool takeSaveFailure() { return false; }
    // The player must hear anything but Whole: a name asked again or a volume back at full is
    // otherwise a mystery. Only settings read whole are trusted to tell which score files are old.
    virtual SettingsLoad loaded() const = 0;
};

}  // namespace tinselor
