#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/contracts/side_names.h"
#include "platform/linux/keyfile_settings.h"
#include "platform/sim/memory_settings.h"
#include "support/temp_dir.h"

namespace tinselor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const char* const App = "Quillmoor, QM";

// The settings file in a folder of its own. It can be opened again, as the next run of the game
// does, and damaged by hand between runs.
class FileSide {
public:
    static constexpr const char* kName = "KeyFile";
    static constexpr bool kReopens = true;
    SettingsStore& store() { return *store_; }
    // The run before has ended, and with it its saves.
    void reopen() {
        store_.reset();
        store_ = std::make_unique<KeyFileSettings>(path_);
    }
    // What the file holds now, as another program would read it.
    std::string saved(const std::string& key) { return KeyFileSettings(path_).read(App, "Tinselor", key, "none"); }
    // Stored settings that hold Volume=3 among lines that cannot be read.
    void damage() {
        store_.reset();
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(path_, std::ios::binary) << "[Quillmoor, QM/Tinselor]\nVolume=3\nthis line has no equals sign\n";
        ::testing::internal::CaptureStderr();  // the warning for whoever reads the terminal
        reopen();
        ::testing::internal::GetCapturedStderr();
    }

private:
    TempDir dir_;
    std::string path_ = (dir_.path() / "config" / "settings.ini").string();
    std::unique_ptr<KeyFileSettings> store_ = std::make_unique<KeyFileSettings>(path_);
};

// The settings of the simulated platform, which live as long as the game does.
class MemorySide {
public:
    static constexpr const char* kName = "Memory";
    static constexpr bool kReopens = false;
    SettingsStore& store() { return store_; }
    void reopen() {}
    std::string saved(const std::string& key) { return store_.saved(App, "Tinselor", key, "none"); }
    void damage() {
        store_ = {};
        store_.write(App, "Tinselor", "Volume", "3");
        store_.load = SettingsLoad::Damaged;
    }

private:
    sim::MemorySettings store_;
};

template <class Side>
class SettingsContract : public ::testing::Test {
protected:
    Side side;
};

using Sides = ::testing::Types<FileSide, MemorySide>;
TYPED_TEST_SUITE(SettingsContract, Sides, testing::SideNames);

TYPED_TEST(SettingsContract, WhatWasNeverWrittenReadsAsTheFallback) {
    SettingsStore& store = this->side.store();
    EXPECT_EQ(store.loaded(), SettingsLoad::Whole);
    EXPECT_EQ(store.read(App, "Tinselor", "Volume", "-600"), "-600");
    store.write(App, "Tinselor", "Volume", "0");
    EXPECT_EQ(store.read(App, "Tinselor", "Speed", "fast"), "fast") << "another key";
    EXPECT_EQ(store.read(App, "Elsewhere", "Volume", "none"), "none") << "another section";
    EXPECT_EQ(store.read("Another app", "Tinselor", "Volume", "none"), "none") << "another application";
}

// Each check runs on the store as written, then, where it can be opened again, on the reopened one.
template <class Side, class Check>
void checkNowAndReopened(Side& side, Check check) {
    check("as written");
    if constexpr (Side::kReopens) {
        side.reopen();
        check("reopened");
    }
}

TYPED_TEST(SettingsContract, ValuesReadBackExactly) {
    const std::string values[] = {
        "plain",
        "",
        "with spaces inside",
        "  leading and trailing spaces  ",
        "a,b;c",
        "key=value=more",
        "line\nbreak",
        "tab\there",
        "back\\slash",
        "[looks like a group]",
        "# looks like a comment",
        "ünïcödé ✓",
        "-1200",
    };
    for (size_t i = 0; i < std::size(values); ++i)
        this->side.store().write(App, "Tinselor", "Key" + std::to_string(i), values[i]);
    checkNowAndReopened(this->side, [&](const char* when) {
        for (size_t i = 0; i < std::size(values); ++i)
            EXPECT_EQ(this->side.store().read(App, "Tinselor", "Key" + std::to_string(i), "fallback"), values[i])
                << "value " << i << ", " << when;
    });
}

TYPED_TEST(SettingsContract, WritingOverwritesAndKeepsApplicationsAndSectionsApart) {
    SettingsStore& store = this->side.store();
    store.write(App, "Tinselor", "Volume", "1");
    store.write(App, "Tinselor", "Volume", "2");
    store.write(App, "Other section", "Volume", "3");
    store.write("Another app", "Tinselor", "Volume", "4");
    checkNowAndReopened(this->side, [&](const char* when) {
        EXPECT_EQ(this->side.store().read(App, "Tinselor", "Volume", ""), "2") << when;
        EXPECT_EQ(this->side.store().read(App, "Other section", "Volume", ""), "3") << when;
        EXPECT_EQ(this->side.store().read("Another app", "Tinselor", "Volume", ""), "4") << when;
    });
}

TYPED_TEST(SettingsContract, DamagedSettingsSayHowTheyLoadedGiveWhatCanBeReadAndTakeNewValues) {
    this->side.damage();
    SettingsStore& store = this->side.store();
    EXPECT_EQ(store.loaded(), SettingsLoad::Damaged);
    EXPECT_EQ(store.read(App, "Tinselor", "Volume", "default"), "3");
    EXPECT_EQ(store.read(App, "Tinselor", "Speed", "default"), "default");
    store.write(App, "Tinselor", "username", "Ann");
    EXPECT_EQ(store.read(App, "Tinselor", "username", ""), "Ann");
    EXPECT_EQ(store.loaded(), SettingsLoad::Damaged) << "a write does not change how the settings loaded";
}

// Writes come quicker than a disk takes them (a held arrow key); the last of them is what is kept.
TYPED_TEST(SettingsContract, AfterAFlushTheLastOfManyQuickWritesIsSaved) {
    SettingsStore& store = this->side.store();
    for (int volume = 1; volume <= 50; ++volume) store.write(App, "Tinselor", "Volume", std::to_string(volume));
    store.write(App, "Tinselor", "Speed", "fast");
    store.flush();
    EXPECT_EQ(this->side.saved("Volume"), "50");
    EXPECT_EQ(this->side.saved("Speed"), "fast");
}

}  // namespace
}  // namespace tinselor
