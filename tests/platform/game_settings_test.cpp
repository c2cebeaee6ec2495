/*
 * Tests that GameSettings reads and writes each Setting in a settings store under one fixed
 * application name and section, using the key a player's existing file already has, and that
 * parseSettingNumber turns stored text into numbers. Each test builds its own MemorySettings
 * store, so nothing carries over between tests.
 */
#include "platform/game_settings.h"

#include <gtest/gtest.h>

#include "platform/sim/memory_settings.h"

namespace tinselor {
namespace {

// Every read and write is expected under this application and section; values kept under another
// application must be ignored.
const char* const Application = "Quillmoor, QM";
const char* const Section = "Tinselor";

// Each setting where players' files already keep it, and what a fresh install reads.
struct StoredSetting {
    Setting setting;
    const char* key;
    const char* fresh;
};

// The fresh value is both what an empty store reads and the default passed when the test reads the
// store directly.
constexpr StoredSetting Stored[] = {
    {Setting::PlayerName, "username", "nono"},
    {Setting::GameMusicVolume, "bvol", "0"},
    {Setting::ScoreFilesVersion, "version", "1.21"},
    {Setting::SpeechVolume, "speechvol", "0"},
    {Setting::EffectsVolume, "effectsvol", "0"},
    {Setting::MenuMusicVolume, "menuvol", "0"},
    {Setting::SpeechRate, "speechrate", "0"},
    {Setting::TextVoice, "speech", "espeak"},
    {Setting::ServiceAddress, "server", "http://localhost:8080"},
};

TEST(GameSettings, AFreshStoreReadsEachSettingsDefault) {
    sim::MemorySettings store;
    const GameSettings settings(store);
    for (const StoredSetting& s : Stored) EXPECT_EQ(settings.read(s.setting), s.fresh) << s.key;
}

TEST(GameSettings, EachSettingIsWrittenUnderItsOwnKeyInTheGamesGroupAndTouchesNoOther) {
    for (const StoredSetting& written : Stored) {
        sim::MemorySettings store;
        GameSettings settings(store);
        settings.write(written.setting, "changed");
        for (const StoredSetting& s : Stored) {
            // Compares addresses, so only the entry just written expects "changed" and every other
            // setting its fresh value.
            const std::string expected = &s == &written ? "changed" : s.fresh;
            EXPECT_EQ(settings.read(s.setting), expected) << written.key << " written, " << s.key << " read";
            // Reading the store directly, with the fresh value as default, shows each write landed
            // under its own key and left the rest alone.
            EXPECT_EQ(store.read(Application, Section, s.key, s.fresh), expected) << written.key << ": " << s.key;
        }
    }
}

TEST(GameSettings, AValueAlreadyInAPlayersFileIsRead) {
    sim::MemorySettings store;
    store.write(Application, Section, "server", "https://scores.example.org");
    store.write(Application, Section, "bvol", "-2400");
    // Same section and key but another application, so PlayerName must still read its default.
    store.write("Another game", Section, "username", "Zed");
    const GameSettings settings(store);
    EXPECT_EQ(settings.read(Setting::ServiceAddress), "https://scores.example.org");
    EXPECT_EQ(settings.readNumber(Setting::GameMusicVolume), -2400);
    EXPECT_EQ(settings.read(Setting::PlayerName), "nono") << "another application's group is not ours";
}

TEST(GameSettings, ANumberReadsAsTheGameWroteItAndAnythingElseAsAFreshInstall) {
    // The cases expect leading spaces skipped, digits read up to the first non-digit, text with no
    // number read as 0, and numbers too large for int32 read as the values listed.
    const std::pair<const char*, int32_t> cases[] = {
        {"-2400", -2400},
        {"  -600", -600},
        {"35", 35},
        {"loud", 0},
        {"", 0},
        {"12abc", 12},
        {"99999999999", INT32_MAX},
        {"-99999999999999999999", -10000},
        {"99999999999999999999", 0},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(parseSettingNumber(text), number) << '"' << text << '"';
}

}  // namespace
}  // namespace tinselor
