#pragma once
#include <cstdint>
#include <string>

#include "platform/settings_store.h"

namespace tinselor {

// Everything the game keeps in the player's settings.
enum class Setting {
    PlayerName,
    GameMusicVolume,
    ScoreFilesVersion,
    SpeechVolume,
    EffectsVolume,
    MenuMusicVolume,
    SpeechRate,
    TextVoice,
    ServiceAddress,
    MasterVolume,
};

// A setting as it lies in the store, and what it reads as until it is first written. The keys
// are the ones players' files already hold: a renamed key would lose what they chose.
struct SettingRow {
    Setting setting;
    const char* key;
    const char* fallback;
};

inline constexpr SettingRow SettingRows[] = {
    {Setting::PlayerName, "username", "nono"},  // "nono": no name given yet, so it is asked
    {Setting::GameMusicVolume, "bvol", "0"},
    {Setting::ScoreFilesVersion, "version", "1.21"},  // files from before the version was kept
    {Setting::SpeechVolume, "speechvol", "0"},
    {Setting::EffectsVolume, "effectsvol", "0"},
    {Setting::MenuMusicVolume, "menuvol", "0"},
    {Setting::SpeechRate, "speechrate", "0"},
    {Setting::TextVoice, "speech", "espeak"},
    {Setting::ServiceAddress, "server", "http://localhost:8080"},
    {Setting::MasterVolume, "mastervol", "0"},
};

const SettingRow& settingRow(Setting setting);

// A stored number as the game wrote it. Text that is not a number reads as 0 (full volume, normal
// pace), as a fresh install would have it; a number too large for its type as the nearest end.
int32_t parseSettingNumber(const std::string& text);

// The game's own group of the settings store, read and written by name from the table above.
class GameSettings {
public:
    explicit GameSettings(SettingsStore& store) : store_(store) {}

    std::string read(Setting setting) const;
    int32_t readNumber(Setting setting) const { return parseSettingNumber(read(setting)); }
    void write(Setting setting, const std::string& value);
    void write(Setting setting, int32_t value) { write(setting, std::to_string(value)); }

private:
    SettingsStore& store_;
};

}  // namespace tinselor
