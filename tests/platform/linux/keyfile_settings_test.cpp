#include "platform/linux/keyfile_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tinselor {
namespace {

namespace fs = std::filesystem;

class KeyFileSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tinselor-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        path_ = (scratch_ / "config" / "settings.ini").string();
    }
    void TearDown() override { fs::remove_all(scratch_); }

    void putFile(const std::string& contents) {
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(path_, std::ios::binary) << contents;
    }
    std::string fileContents() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path scratch_;
    std::string path_;
};

const char* const App = "Quillmoor, QM";

TEST_F(KeyFileSettingsTest, ValuesSurviveReopeningExactly) {
    const std::string values[] = {
        "plain", "", "with spaces inside", "  leading and trailing spaces  ", "a,b;c", "key=value=more",
        "line\nbreak", "tab\there", "back\\slash", "[looks like a group]", "# looks like a comment",
        "ünïcödé ✓", "-1200",
    };
    {
        KeyFileSettings settings(path_);
        for (size_t i = 0; i < std::size(values); ++i) settings.write(App, "Tinselor", "Key" + std::to_string(i), values[i]);
        for (size_t i = 0; i < std::size(values); ++i)
            EXPECT_EQ(settings.read(App, "Tinselor", "Key" + std::to_string(i), "fallback"), values[i]);
    }
    KeyFileSettings reopened(path_);
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(reopened.read(App, "Tinselor", "Key" + std::to_string(i), "fallback"), values[i]) << "value " << i;
}

TEST_F(KeyFileSettingsTest, WritingOverwritesAndKeepsApplicationsAndSectionsApart) {
    {
        KeyFileSettings settings(path_);
        settings.write(App, "Tinselor", "Volume", "1");
        settings.write(App, "Tinselor", "Volume", "2");
        settings.write(App, "Other section", "Volume", "3");
        settings.write("Another app", "Tinselor", "Volume", "4");
    }
    KeyFileSettings reopened(path_);
    EXPECT_EQ(reopened.read(App, "Tinselor", "Volume", ""), "2");
    EXPECT_EQ(reopened.read(App, "Other section", "Volume", ""), "3");
    EXPECT_EQ(reopened.read("Another app", "Tinselor", "Volume", ""), "4");
    EXPECT_NE(fileContents().find("[Quillmoor, QM/Tinselor]"), std::string::npos) << fileContents();
}

TEST_F(KeyFileSettingsTest, MissingFileGroupOrKeyGivesTheFallbackAndWritesNothing) {
    KeyFileSettings settings(path_);
    EXPECT_EQ(settings.read(App, "Tinselor", "Volume", "-600"), "-600");
    EXPECT_FALSE(fs::exists(path_));

    settings.write(App, "Tinselor", "Volume", "0");
    EXPECT_EQ(settings.read(App, "Tinselor", "Speed", "fast"), "fast");
    EXPECT_EQ(settings.read(App, "Elsewhere", "Volume", "none"), "none");
}

TEST_F(KeyFileSettingsTest, WriteCreatesFoldersAndLeavesNoTemporaryFiles) {
    path_ = (scratch_ / "a" / "b" / "c" / "settings.ini").string();
    KeyFileSettings settings(path_);
    settings.write(App, "Tinselor", "Volume", "7");
    settings.write(App, "Tinselor", "Speed", "2");

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(KeyFileSettings(path_).read(App, "Tinselor", "Volume", ""), "7");
}

TEST_F(KeyFileSettingsTest, DamagedFileGivesDefaultsWithOneWarningAndIsReplacedByTheNextWrite) {
    const std::string damaged[] = {
        "Volume=3\n[Quillmoor, QM/Tinselor]\n",       // a key before any group
        "[Quillmoor, QM/Tinselor]\nVolume=3\nthis line has no equals sign\n",
        "[Quillmoor, QM/Tinselor\nVolume=3\n",         // unclosed group
        std::string("[Quillmoor, QM/Tinselor]\nVolume=\xff\xfe\x00\x01", 30),
    };
    for (const std::string& contents : damaged) {
        putFile(contents);
        testing::internal::CaptureStderr();
        KeyFileSettings settings(path_);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find(path_), std::string::npos) << warning;
        EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
        EXPECT_EQ(settings.read(App, "Tinselor", "Volume", "default"), "default") << contents;

        settings.write(App, "Tinselor", "Speed", "5");
        KeyFileSettings reopened(path_);
        EXPECT_EQ(reopened.read(App, "Tinselor", "Speed", ""), "5") << contents;
        EXPECT_EQ(reopened.read(App, "Tinselor", "Volume", "default"), "default") << contents;
    }
}

TEST_F(KeyFileSettingsTest, UnwritableOrUnreadablePlacesWarnAndDoNotCrash) {
    // Root may write anywhere, so the folder is made impossible: its parent is a plain file.
    putFile("not a folder");
    const std::string underAFile = path_ + "/config/settings.ini";
    KeyFileSettings settings(underAFile);
    testing::internal::CaptureStderr();
    settings.write(App, "Tinselor", "Volume", "1");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);

    // A folder where the file should be cannot be read or replaced.
    const std::string folderInTheWay = (scratch_ / "in-the-way").string();
    fs::create_directories(folderInTheWay);
    testing::internal::CaptureStderr();
    KeyFileSettings blocked(folderInTheWay);
    EXPECT_EQ(blocked.read(App, "Tinselor", "Volume", "default"), "default");
    blocked.write(App, "Tinselor", "Volume", "1");
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("unreadable"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("not saved"), std::string::npos) << warnings;
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
}

TEST_F(KeyFileSettingsTest, NamesTheFileCannotHoldAreRefusedWithoutHarmingTheRest) {
    KeyFileSettings settings(path_);
    settings.write(App, "Tinselor", "Volume", "3");
    const std::string fileBefore = fileContents();

    struct BadName {
        std::string application, section, key;
    };
    const BadName bad[] = {
        {App, "Tinselor", "a=b"}, {App, "Tinselor", ""}, {App, "Tinselor", " padded "},
        {App, "Tinselor", "new\nline"}, {"[bracketed]", "Tinselor", "Volume"},
    };
    for (const BadName& name : bad) {
        testing::internal::CaptureStderr();
        settings.write(name.application, name.section, name.key, "x");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not saved"), std::string::npos) << name.key;
        EXPECT_EQ(settings.read(name.application, name.section, name.key, "fallback"), "fallback") << name.key;
    }
    EXPECT_EQ(fileContents(), fileBefore);
    EXPECT_EQ(KeyFileSettings(path_).read(App, "Tinselor", "Volume", ""), "3");
}

}  // namespace
}  // namespace tinselor
