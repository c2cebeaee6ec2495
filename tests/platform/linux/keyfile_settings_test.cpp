/*
 * Tests KeyFileSettings against real files in a fresh temporary folder for each test, with the
 * settings file one folder down so that no folder exists until a save makes it. HeldDisk and
 * FullDisk stand in for DiskCalls, which lets a test hold saves inside rename or make writes fail
 * with no space. Most tests follow the same order: lay down a file, construct the settings, write,
 * then flush so the save has finished. After that they inspect the bytes on disk, the files beside
 * them, the load state or the warnings on stderr.
 */
#include "platform/linux/keyfile_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "support/wake_counter.h"

namespace tinselor {
namespace {

namespace fs = std::filesystem;

class KeyFileSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tinselor-settings-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in pattern with the name of the folder it made, so pattern
        // is only valid as a path after this succeeds; a null result ends SetUp through the
        // assertion.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        path_ = (scratch_ / "config" / "settings.ini").string();
    }
    void TearDown() override { fs::remove_all(scratch_); }

    // The parent folder is made first because path_ starts out under a "config" folder that does
    // not exist yet; binary mode keeps the bytes exactly as given, including a byte-order mark or
    // Latin-1 bytes.
    void putFile(const std::string& contents) {
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(path_, std::ios::binary) << contents;
    }
    std::string fileContents() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // directory_iterator yields names in no fixed order, so callers that expect more than one name
    // sort the result before comparing.
    std::vector<std::string> namesBesideTheFile() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path scratch_;
    std::string path_;
};

// The application name holds a comma and a space; the file joins it to the section with '/' to
// form one group header, as the next test shows.
const char* const App = "Quillmoor, QM";

// A disk that holds every save in its rename until the test lets them go, as a slow or busy disk
// does, and counts the saves that reach it.
class HeldDisk : public DiskCalls {
public:
    // The counter is bumped before blocking, so a save counts as soon as it reaches rename even
    // while held. The lock is dropped before the real rename so that the disk work runs without
    // holding mutex_.
    int rename(const std::string& from, const std::string& to) override {
        arrived_();
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return open_; });
        lock.unlock();
        return DiskCalls::rename(from, to);
    }
    // open_ never goes back to false, so any save that reaches rename after this passes straight
    // through; notify_all frees every save already held.
    void release() {
        std::lock_guard lock(mutex_);
        open_ = true;
        released_.notify_all();
    }

    testing::WakeCounter saves;

private:
    // This is built from saves, which works because saves is declared earlier and is therefore
    // constructed first.
    std::function<void()> arrived_ = saves.callback();
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

// Reading, writing and reopening are checked beside the in-memory settings, in the contract
// suite; what follows is the file's own.
TEST_F(KeyFileSettingsTest, EachApplicationAndSectionIsAGroupOfItsOwn) {
    KeyFileSettings(path_).write(App, "Tinselor", "Volume", "2");
    EXPECT_NE(fileContents().find("[Quillmoor, QM/Tinselor]"), std::string::npos) << fileContents();
}

TEST_F(KeyFileSettingsTest, ReadingWithNoFileWritesNothing) {
    KeyFileSettings settings(path_);
    EXPECT_EQ(settings.read(App, "Tinselor", "Volume", "-600"), "-600");
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(KeyFileSettingsTest, WriteCreatesFoldersAndLeavesNoTemporaryFiles) {
    path_ = (scratch_ / "a" / "b" / "c" / "settings.ini").string();
    KeyFileSettings settings(path_);
    settings.write(App, "Tinselor", "Volume", "7");
    settings.write(App, "Tinselor", "Speed", "2");
    settings.flush();

    EXPECT_EQ(namesBesideTheFile(), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(KeyFileSettings(path_).read(App, "Tinselor", "Volume", ""), "7");
}

// A held disk would hang this test if a write waited for it.
TEST_F(KeyFileSettingsTest, WritesNeverWaitForTheDiskAndThoseMadeDuringASaveAreSavedOnceTogether) {
    HeldDisk disk;
    KeyFileSettings settings(path_, disk);
    // The first write starts a save that waits in rename; waitFor(1) makes sure it is held before
    // the twenty later writes are made.
    settings.write(App, "Tinselor", "Volume", "1");
    EXPECT_TRUE(disk.saves.waitFor(1));
    for (int volume = 2; volume <= 20; ++volume) settings.write(App, "Tinselor", "Volume", std::to_string(volume));
    settings.write(App, "Tinselor", "Speed", "fast");
    EXPECT_EQ(settings.read(App, "Tinselor", "Volume", ""), "20") << "read back before it is saved";
    disk.release();
    settings.flush();

    // One held save plus one more that carries all twenty writes made while it waited: two saves,
    // not twenty-one.
    EXPECT_EQ(disk.saves.count(), 2);
    EXPECT_EQ(KeyFileSettings(path_).read(App, "Tinselor", "Volume", ""), "20");
    EXPECT_EQ(KeyFileSettings(path_).read(App, "Tinselor", "Speed", ""), "fast");
}

// Every save has a temporary of its own, so the half save a kill left is neither written into
// nor read: it stays as it is, beside a complete file.
TEST_F(KeyFileSettingsTest, ALeftoverTemporaryFromAKilledSaveIsNeitherUsedNorInTheWay) {
    putFile("[Quillmoor, QM/Tinselor]\nVolume=1\n");
    // Written beside the settings file, where a save's temporary would be, to show that a new save
    // neither reuses nor deletes it.
    const std::string leftover = path_ + ".Ab12Cd.tmp";
    std::ofstream(leftover) << "half a save";
    KeyFileSettings settings(path_);
    settings.write(App, "Tinselor", "Volume", "2");
    settings.flush();

    std::vector<std::string> names = namesBesideTheFile();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.ini", "settings.ini.Ab12Cd.tmp"}));
    EXPECT_EQ(KeyFileSettings(path_).read(App, "Tinselor", "Volume", ""), "2");
    std::ifstream in(leftover);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "half a save");
}

// A FIFO would hold a plain read until something writes into it, which nothing ever does.
TEST_F(KeyFileSettingsTest, ASettingsFileReplacedByAFifoIsUnreadableAtOnceAndKept) {
    fs::create_directories(fs::path(path_).parent_path());
    // 0600 lets only the owner read and write the FIFO, which is enough for the settings to try
    // opening it.
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    KeyFileSettings settings(path_);
    settings.write(App, "Tinselor", "username", "Ann");
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    // The write above is refused rather than replacing the FIFO, so the load state is Unsavable
    // and not Damaged.
    EXPECT_EQ(settings.loaded(), SettingsLoad::Unsavable);
    EXPECT_NE(warnings.find("not a regular file"), std::string::npos) << warnings;
    EXPECT_TRUE(fs::is_fifo(path_)) << "what cannot be read is not written over";
}

TEST_F(KeyFileSettingsTest, ADamagedFileGivesWhatCanBeReadAndIsKeptAsideBeforeAnyWrite) {
    struct Case {
        const char* what;
        std::string contents;
        const char* volume;  // what Volume reads afterwards
        // What server reads afterwards.
        const char* server;
    };
    const Case cases[] = {
        {"a comment GLib does not know",
         "[Quillmoor, QM/Tinselor]\nserver=http://scores.example.org\n; a comment\nVolume=3\n", "3",
         "http://scores.example.org"},
        {"a key before any group", "Volume=3\n[Quillmoor, QM/Tinselor]\nserver=http://s\n", "default", "http://s"},
        {"a line without an equals sign",
         "[Quillmoor, QM/Tinselor]\nVolume=3\nthis line has no equals sign\nserver=http://s", "3", "http://s"},
        // The keys under a group that cannot be read must not slip into the group before it.
        {"an unclosed group", "[Quillmoor, QM/Tinselor]\nserver=http://s\n[Quillmoor, QM/Other\nVolume=3\n", "default",
         "http://s"},
    };
    for (const Case& c : cases) {
        // Each case starts with no folder, so the previous case's file and its .damaged copy are
        // gone; otherwise a later copy would be numbered .damaged.2 and the check at the end of
        // the loop would read the wrong file.
        fs::remove_all(fs::path(path_).parent_path());
        putFile(c.contents);
        ::testing::internal::CaptureStderr();
        KeyFileSettings settings(path_);
        const std::string warning = ::testing::internal::GetCapturedStderr();
        // The warning has to name the file's path so that the user can find it.
        EXPECT_NE(warning.find(path_), std::string::npos) << c.what << ": " << warning;
        EXPECT_EQ(settings.loaded(), SettingsLoad::Damaged) << c.what;
        EXPECT_EQ(settings.read(App, "Tinselor", "Volume", "default"), c.volume) << c.what;
        EXPECT_EQ(settings.read(App, "Tinselor", "server", "default"), c.server) << c.what;

        // Writing back is what replaces the damaged file; the .damaged copy read below has to
        // exist by then, holding the original bytes.
        settings.write(App, "Tinselor", "username", "Ann");
        settings.flush();
        KeyFileSettings reopened(path_);
        EXPECT_EQ(reopened.loaded(), SettingsLoad::Whole) << c.what << ": what is written back reads whole";
        EXPECT_EQ(reopened.read(App, "Tinselor", "username", ""), "Ann") << c.what;
        EXPECT_EQ(reopened.read(App, "Tinselor", "server", "default"), c.server) << c.what;
        std::ifstream aside(path_ + ".damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.contents) << c.what;
    }
}

TEST_F(KeyFileSettingsTest, WhatEditorsDoToAHandEditedFileIsForgivenAndWrittenBackClean) {
    struct Case {
        const char* what;
        std::string contents;
        SettingsLoad loaded;
        const char* name;  // what "username" reads
    };
    const Case cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF[Quillmoor, QM/Tinselor]\nusername=Ann\nversion=1.22\n", SettingsLoad::Whole,
         "Ann"},
        {"a group line that lost its ]", "[Quillmoor, QM/Tinselor\nusername=Ann\nversion=1.22\n", SettingsLoad::Damaged,
         "Ann"},
        {"a lost ] and blanks around", "  [Quillmoor, QM/Tinselor  \nusername=Ann\nversion=1.22\n",
         SettingsLoad::Damaged, "Ann"},
        {"other blanks in the name", "[ Quillmoor,QM / Tinselor ]\nusername=Ann\nversion=1.22\n", SettingsLoad::Whole,
         "Ann"},
        {"another case", "[QUILLMOOR, qm/tinselor]\nusername=Ann\nversion=1.22\n", SettingsLoad::Whole, "Ann"},
        {"a mark, a lost ] and another case", "\xEF\xBB\xBF[quillmoor, QM/TINSELOR\nusername=Ann\nversion=1.22\n",
         SettingsLoad::Damaged, "Ann"},
        {"the group twice, typed two ways",
         "[Quillmoor, QM/Tinselor]\nbvol=-200\n[quillmoor, qm/tinselor]\nusername=Ann\nversion=1.22\n",
         SettingsLoad::Whole, "Ann"},
        {"a name in Latin-1", "[Quillmoor, QM/Tinselor]\nusername=Jos\xe9 M\xfcller\nversion=1.22\n",
         SettingsLoad::Whole, "Jos\xc3\xa9 M\xc3\xbcller"},
    };
    for (const Case& c : cases) {
        fs::remove_all(fs::path(path_).parent_path());
        putFile(c.contents);
        ::testing::internal::CaptureStderr();
        KeyFileSettings settings(path_);
        ::testing::internal::GetCapturedStderr();
        // Only the cases whose group line lost its ']' load as Damaged; a byte-order mark, odd
        // blanks, another letter case and the group typed twice all load as Whole.
        EXPECT_EQ(settings.loaded(), c.loaded) << c.what;
        EXPECT_EQ(settings.read(App, "Tinselor", "username", "nono"), c.name) << c.what;
        EXPECT_EQ(settings.read(App, "Tinselor", "version", "1.21"), "1.22") << c.what;

        settings.write(App, "Tinselor", "speechvol", "-400");
        settings.flush();
        const std::string written = fileContents();
        // rfind with position 0 matches only at the start, so the saved file must begin with the
        // header in its usual spelling and with no byte-order mark before it.
        EXPECT_EQ(written.rfind("[Quillmoor, QM/Tinselor]\n", 0), 0u) << c.what << ": no mark, one group:\n" << written;
        // Since the line above already guarantees one '[', the first and the last being the same
        // means there is exactly one group header, so the group typed twice is written back as
        // one.
        EXPECT_EQ(written.find('['), written.rfind('[')) << c.what << ":\n" << written;
        KeyFileSettings reopened(path_);
        EXPECT_EQ(reopened.loaded(), SettingsLoad::Whole) << c.what;
        EXPECT_EQ(reopened.read(App, "Tinselor", "username", "nono"), c.name) << c.what;
        EXPECT_EQ(reopened.read(App, "Tinselor", "version", "1.21"), "1.22") << c.what;
        EXPECT_EQ(reopened.read(App, "Tinselor", "speechvol", ""), "-400") << c.what;
    }
}

TEST_F(KeyFileSettingsTest, AnotherDamagedFileDoesNotOverwriteTheOneKeptBefore) {
    putFile("[Quillmoor, QM/Tinselor]\n; first\n");
    // Construction alone keeps the damaged file aside, with no write at all; loaded() only uses
    // the object.
    KeyFileSettings(path_).loaded();
    KeyFileSettings(path_).loaded();  // the same file again: no second copy
    EXPECT_FALSE(fs::exists(path_ + ".damaged.2"));

    putFile("[Quillmoor, QM/Tinselor]\n; second\n");
    ::testing::internal::CaptureStderr();
    // The second damaged contents differ from the first copy, so they go to .damaged.2 and leave
    // .damaged as it was.
    KeyFileSettings settings(path_);
    ::testing::internal::GetCapturedStderr();
    // Reads any path as bytes, as fileContents does for path_.
    auto contentsOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(contentsOf(path_ + ".damaged"), "[Quillmoor, QM/Tinselor]\n; first\n");
    EXPECT_EQ(contentsOf(path_ + ".damaged.2"), "[Quillmoor, QM/Tinselor]\n; second\n");
}

TEST_F(KeyFileSettingsTest, AFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string contents = "[Quillmoor, QM/Tinselor]\nserver=http://s\n; a comment\n";
    // Root may write anywhere, so the copy is made impossible by its name: the settings file's
    // own name is so long that the copy's temporary name is longer than a name can be.
    path_ = (fs::path(path_).parent_path() / (std::string(240, 's') + ".ini")).string();
    // The name is 244 characters and still fits, so the file itself can be made; adding ".damaged"
    // alone brings it to 252, which leaves too little room within the usual 255-byte limit for the
    // temporary name of the copy.
    putFile(contents);
    ::testing::internal::CaptureStderr();
    KeyFileSettings settings(path_);
    settings.write(App, "Tinselor", "username", "Ann");
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("not saved"), std::string::npos) << warnings;
    EXPECT_EQ(settings.loaded(), SettingsLoad::Unsavable);
    // The refused save does not undo the value in memory; only the disk is left alone.
    EXPECT_EQ(settings.read(App, "Tinselor", "username", ""), "Ann") << "still in force for this run";
    // The file keeps its exact original bytes, comment included.
    EXPECT_EQ(fileContents(), contents);
}

TEST_F(KeyFileSettingsTest, UnwritableOrUnreadablePlacesWarnAndDoNotCrash) {
    // Root may write anywhere, so the folder is made impossible: its parent is a plain file.
    putFile("not a folder");
    // A path under a plain file cannot have its folders created, because the "config" folder would
    // have to sit inside a file.
    const std::string underAFile = path_ + "/config/settings.ini";
    KeyFileSettings settings(underAFile);
    ::testing::internal::CaptureStderr();
    settings.write(App, "Tinselor", "Volume", "1");
    // Flush makes the save finish, and its warning get printed, before the capture ends.
    settings.flush();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not saved"), std::string::npos);

    // A folder where the file should be cannot be read or replaced.
    const std::string folderInTheWay = (scratch_ / "in-the-way").string();
    fs::create_directories(folderInTheWay);
    ::testing::internal::CaptureStderr();
    // Reading a folder as the settings file fails, so the defaults apply and the load state is
    // Unsavable.
    KeyFileSettings blocked(folderInTheWay);
    EXPECT_EQ(blocked.read(App, "Tinselor", "Volume", "default"), "default");
    EXPECT_EQ(blocked.loaded(), SettingsLoad::Unsavable);
    blocked.write(App, "Tinselor", "Volume", "1");
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("unreadable"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("not saved"), std::string::npos) << warnings;
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
}

// A disk with no room left until the test makes some.
class FullDisk : public DiskCalls {
public:
    // While full is set, every write fails as a full disk does, returning -1 with errno set to
    // ENOSPC; once it is cleared, writes go to the real call.
    ssize_t write(int fd, const void* data, size_t size) override {
        if (!full) return DiskCalls::write(fd, data, size);
        errno = ENOSPC;
        return -1;
    }
    // This is atomic because the test clears it while the saves run apart from the thread that
    // writes the settings.
    std::atomic<bool> full{true};
};

// The game says a failed save aloud, so it must hear of it once, and not of one a later save mended.
TEST_F(KeyFileSettingsTest, AFailedSaveIsToldOnceAndForgottenOnceALaterSaveIsKept) {
    FullDisk disk;
    KeyFileSettings settings(path_, disk);
    EXPECT_FALSE(settings.takeSaveFailure()) << "nothing saved yet";
    ::testing::internal::CaptureStderr();
    settings.write(App, "Tinselor", "Volume", "1");
    settings.flush();
    ::testing::internal::GetCapturedStderr();
    // The failure is reported once and taking it clears it, so the second call below gets false.
    EXPECT_TRUE(settings.takeSaveFailure());
    EXPECT_FALSE(settings.takeSaveFailure()) << "told twice";

    ::testing::internal::CaptureStderr();
    settings.write(App, "Tinselor", "Volume", "2");
    settings.flush();
    ::testing::internal::GetCapturedStderr();
    // The save made at Volume 2 failed as well; this one gets room, and its success also clears
    // that earlier failure.
    disk.full = false;
    settings.write(App, "Tinselor", "Volume", "3");
    settings.flush();
    EXPECT_FALSE(settings.takeSaveFailure()) << "the later save kept every change";
    EXPECT_EQ(KeyFileSettings(path_).read(App, "Tinselor", "Volume", ""), "3");
}

TEST_F(KeyFileSettingsTest, NamesTheFileCannotHoldAreRefusedWithoutHarmingTheRest) {
    KeyFileSettings settings(path_);
    settings.write(App, "Tinselor", "Volume", "3");
    settings.flush();
    const std::string fileBefore = fileContents();

    struct BadName {
        std::string application, section, key;
    };
    // A key with '=', an empty key, a key with outside blanks, a key with a line break, and an
    // application name in square brackets.
    const BadName bad[] = {
        {App, "Tinselor", "a=b"},
        {App, "Tinselor", ""},
        {App, "Tinselor", " padded "},
        {App, "Tinselor", "new\nline"},
        {"[bracketed]", "Tinselor", "Volume"},
    };
    for (const BadName& name : bad) {
        ::testing::internal::CaptureStderr();
        settings.write(name.application, name.section, name.key, "x");
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("not saved"), std::string::npos) << name.key;
        // A refused name is not kept even in memory, so a read falls back to its default.
        EXPECT_EQ(settings.read(name.application, name.section, name.key, "fallback"), "fallback") << name.key;
    }
    // Refused writes start no save, so the file stays byte for byte as the good write left it.
    EXPECT_EQ(fileContents(), fileBefore);
    EXPECT_EQ(KeyFileSettings(path_).read(App, "Tinselor", "Volume", ""), "3");
}

}  // namespace
}  // namespace tinselor
