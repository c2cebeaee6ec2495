/*
 * Runs one set of typed tests against two Files implementations, the disk one over a temporary
 * folder with faults that can be injected and the in-memory one, so both keep the same contract.
 * Each world provides root(), a way to fail the next save, a full-disk switch, a listing of
 * top-level names, and a way to plant something that is not a game file. FilesContract builds
 * paths under root() with at(), and its put and text helpers report any error they meet. The tests
 * cover byte-exact reads, replacing writes, folders, removal, failed and full saves, refused
 * strangers, and ranged reads from an opened file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/file_limits.h"
#include "platform/linux/disk_files.h"
#include "platform/sim/memory_files.h"
#include "support/faulty_disk_calls.h"
#include "support/temp_dir.h"

namespace tinselor {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Stage = testing::FaultyDiskCalls::Stage;
using Status = FileContents::Status;

// What can stand where one of the game's files should be without being one.
enum class Stranger { Fifo, EndlessDevice, Oversized };

// What every Files must do, so that a game tested on the simulated files behaves the same on the
// disk. Each world gives the files, a folder to work in, and the faults its disk can have.
struct DiskWorld {
    // Declared before files: members are built in order, so disk exists by the time DiskFiles
    // takes it.
    testing::TempDir folder;
    testing::FaultyDiskCalls disk;
    DiskFiles files{disk};

    std::string root() const { return folder.path().string(); }
    // Only the next save fails, at the given stage; the test then checks that a later save works.
    void failNextSave(Stage stage) { disk.failNext(stage); }
    void setFull(bool full) { disk.setFull(full); }
    // Direct entries only, sorted, so a temporary file left beside the target would show as an
    // extra name.
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void put(Stranger stranger, const std::string& path) {
        switch (stranger) {
            // ASSERT in a void helper leaves only this helper on failure; the calling test carries
            // on.
            case Stranger::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
            // A link to /dev/zero, whose reading never runs out.
            case Stranger::EndlessDevice: std::filesystem::create_symlink("/dev/zero", path); break;
            case Stranger::Oversized:
                // One byte is written, then the file is resized to one byte past kLargestGameFile,
                // so the test never writes those bytes itself.
                std::ofstream(path, std::ios::binary).put('x');
                std::filesystem::resize_file(path, kLargestGameFile + 1);
                break;
        }
    }
};

// The fake has no stages: a save that fails anywhere fails the same way there.
struct MemoryWorld {
    sim::MemoryFiles files;

    std::string root() const { return "/home/player/.local/share/tinselor"; }
    void failNextSave(Stage) { files.failWrite(1); }
    void setFull(bool full) { files.setFull(full); }
    // The memory store keeps only file paths, so folder names come from the first part below root,
    // and the set merges files that share a folder; for example root/absent/deeper/scores gives
    // "absent".
    std::vector<std::string> names() const {
        std::set<std::string> names;
        for (const std::string& path : files.paths()) {
            // Each stored path is expected below root; the +1 skips the slash after it.
            const std::string below = path.substr(root().size() + 1);
            names.insert(below.substr(0, below.find('/')));
        }
        return {names.begin(), names.end()};
    }
    void put(Stranger stranger, const std::string& path) {
        // The oversized case writes a real file through the same Files; Fifo and EndlessDevice
        // both become a non-regular entry.
        if (stranger == Stranger::Oversized) {
            std::string error;
            ASSERT_TRUE(files.writeAtomically(path, std::string(kLargestGameFile + 1, 'x'), error)) << error;
        } else {
            files.putNonRegular(path);
        }
    }
};

template <typename World>
class FilesContract : public ::testing::Test {
protected:
    std::string at(const std::string& name) const { return world_.root() + "/" + name; }
    Files& files() { return world_.files; }
    World& world() { return world_; }
    // The ASSERT stops only this helper; the failure still marks the test.
    void put(const std::string& name, const std::string& contents) {
        std::string error;
        ASSERT_TRUE(files().writeAtomically(at(name), contents, error)) << error;
    }
    // On any status other than Read this records a failure with the error, yet still returns the
    // text, so the test goes on.
    std::string text(const std::string& name) {
        const FileContents read = files().read(at(name));
        EXPECT_EQ(read.status, Status::Read) << name << ": " << read.error;
        return read.text;
    }

private:
    World world_;
};

using Worlds = ::testing::Types<DiskWorld, MemoryWorld>;
// Each TYPED_TEST below runs once with DiskWorld and once with MemoryWorld.
TYPED_TEST_SUITE(FilesContract, Worlds);

TYPED_TEST(FilesContract, ReadsBackEveryByteThatWasWritten) {
    // Cases: an empty file, CR LF line ends, a string built with an explicit length of 4 so its
    // zero bytes are kept, over 200 KiB of 0xFF bytes, and a file exactly at kLargestGameFile,
    // which must still be read.
    const std::string cases[] = {
        "",
        "1234\r\n\"Alice\",500,#2024-01-02#\r\n",
        std::string("\x2A\x00\x00\x00", 4),
        std::string(200 * 1024, '\xFF') + '\n',
        std::string(kLargestGameFile, 'x'),
    };
    for (const std::string& contents : cases) {
        // Each case overwrites the same file, so a replacing write is exercised four times.
        this->put("file", contents);
        EXPECT_EQ(this->text("file"), contents) << contents.size() << " bytes";
        EXPECT_TRUE(this->files().exists(this->at("file")));
    }
}

TYPED_TEST(FilesContract, AWriteReplacesTheWholeFileAndLeavesNothingBeside) {
    this->put("scores", "the old contents, longer than the new");
    this->put("scores", "new");
    EXPECT_EQ(this->text("scores"), "new");
    // Exactly one name: the replacing write must leave no temporary file.
    EXPECT_THAT(this->world().names(), ElementsAre("scores"));
}

TYPED_TEST(FilesContract, AMissingFileIsMissingWithoutAnError) {
    const FileContents read = this->files().read(this->at("never written"));
    EXPECT_EQ(read.status, Status::Missing);
    EXPECT_THAT(read.text, IsEmpty());
    EXPECT_THAT(read.error, IsEmpty());
    EXPECT_FALSE(this->files().exists(this->at("never written")));
}

TYPED_TEST(FilesContract, AWriteMakesTheFoldersItNeeds) {
    this->put("absent/deeper/scores", "kept");
    EXPECT_EQ(this->text("absent/deeper/scores"), "kept");
    // exists is true for folders as well as files.
    EXPECT_TRUE(this->files().exists(this->at("absent/deeper")));
    EXPECT_TRUE(this->files().exists(this->at("absent")));
}

TYPED_TEST(FilesContract, AFileWhereAFolderShouldBeStopsReadsAndWritesBelowIt) {
    this->put("data", "in the way");
    std::string error;
    EXPECT_FALSE(this->files().writeAtomically(this->at("data/h.tsl"), "score", error));
    EXPECT_THAT(error, HasSubstr(this->at("data/h.tsl")));

    const FileContents read = this->files().read(this->at("data/h.tsl"));
    EXPECT_EQ(read.status, Status::Unreadable);
    EXPECT_THAT(read.error, HasSubstr(this->at("data/h.tsl")));
    EXPECT_FALSE(this->files().exists(this->at("data/h.tsl")));
    // The blocking file itself is left as it was.
    EXPECT_EQ(this->text("data"), "in the way");
}

TYPED_TEST(FilesContract, AFolderIsThereButCannotBeReadReplacedOrRemoved) {
    // Writing below h.tsl makes h.tsl a folder.
    this->put("h.tsl/inside", "kept");
    EXPECT_TRUE(this->files().exists(this->at("h.tsl")));

    const FileContents read = this->files().read(this->at("h.tsl"));
    EXPECT_EQ(read.status, Status::Unreadable);
    EXPECT_THAT(read.error, HasSubstr(this->at("h.tsl")));

    std::string error;
    EXPECT_FALSE(this->files().writeAtomically(this->at("h.tsl"), "score", error));
    EXPECT_THAT(error, HasSubstr(this->at("h.tsl")));
    // remove refuses a folder, and what is inside it stays.
    EXPECT_FALSE(this->files().remove(this->at("h.tsl")));
    EXPECT_EQ(this->text("h.tsl/inside"), "kept");
}

TYPED_TEST(FilesContract, RemoveLeavesNothingAndAMissingFileIsAlreadyRemoved) {
    this->put("h.tsl", "score");
    this->put("hs.tsl", "table");
    EXPECT_TRUE(this->files().remove(this->at("h.tsl")));
    EXPECT_FALSE(this->files().exists(this->at("h.tsl")));
    EXPECT_EQ(this->files().read(this->at("h.tsl")).status, Status::Missing);
    // Removing an already removed file, or one never written, still counts as success.
    EXPECT_TRUE(this->files().remove(this->at("h.tsl")));
    EXPECT_TRUE(this->files().remove(this->at("never written")));
    EXPECT_EQ(this->text("hs.tsl"), "table") << "only the named file goes";
}

TYPED_TEST(FilesContract, ASaveThatFailsAtAnyStageKeepsTheOldFileAndLeavesNothingBeside) {
    // Longer than the old contents, so a partly written save would differ from both versions.
    const std::string longer(64 * 1024, 'n');
    // On disk each stage is one step of the save; the memory world fails every stage the same way.
    for (const Stage stage : {Stage::Create, Stage::Write, Stage::Flush, Stage::Replace}) {
        SCOPED_TRACE(static_cast<int>(stage));
        this->put("hs.tsl", "the old table");
        this->world().failNextSave(stage);
        std::string error;
        EXPECT_FALSE(this->files().writeAtomically(this->at("hs.tsl"), longer, error));
        EXPECT_THAT(error, HasSubstr(this->at("hs.tsl")));
        EXPECT_EQ(this->text("hs.tsl"), "the old table");
        // The failed save leaves no temporary file beside the target.
        EXPECT_THAT(this->world().names(), ElementsAre("hs.tsl"));

        // The fault was used up, so this save must work; the next round writes the old table again
        // first.
        this->put("hs.tsl", longer);
        EXPECT_EQ(this->text("hs.tsl"), longer) << "the failure was only once";
    }
}

TYPED_TEST(FilesContract, AFullDiskFailsEverySaveUntilThereIsRoom) {
    this->put("hs.tsl", "old");
    this->world().setFull(true);
    std::string error;
    EXPECT_FALSE(this->files().writeAtomically(this->at("hs.tsl"), "new and longer", error));
    // The error carries the system's message for a full disk along with the path.
    EXPECT_THAT(error, AllOf(HasSubstr(this->at("hs.tsl")), HasSubstr("No space left on device")));
    EXPECT_FALSE(this->files().writeAtomically(this->at("hse.tsl"), "new", error));
    EXPECT_EQ(this->text("hs.tsl"), "old");
    EXPECT_FALSE(this->files().exists(this->at("hse.tsl"))) << "a file that could not be written is not made either";
    EXPECT_THAT(this->world().names(), ElementsAre("hs.tsl"));

    // Removing must work even while the disk is full.
    EXPECT_TRUE(this->files().remove(this->at("hs.tsl"))) << "removing needs no room";
    this->world().setFull(false);
    this->put("hse.tsl", "new");
    EXPECT_EQ(this->text("hse.tsl"), "new");
}

// A FIFO read would wait for a writer for ever, /dev/zero never ends, and a huge file would take
// the game's memory: each is refused at once with the reason, and the next save replaces it.
TYPED_TEST(FilesContract, WhatIsNotOneOfTheGamesFilesIsRefusedAtOnceAndCanBeReplaced) {
    const struct {
        Stranger stranger;
        const char* reason;
    } cases[] = {
        {Stranger::Fifo, kNotARegularFile},
        {Stranger::EndlessDevice, kNotARegularFile},
        {Stranger::Oversized, kLargerThanAnyGameFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // The previous round removed this path, so each stranger is planted on a free name.
        const std::string path = this->at("h.tsl");
        this->world().put(c.stranger, path);
        const FileContents read = this->files().read(path);
        EXPECT_EQ(read.status, Status::Unreadable);
        EXPECT_THAT(read.text, IsEmpty());
        EXPECT_THAT(read.error, AllOf(HasSubstr(path), HasSubstr(c.reason)));
        // The path is taken, only unreadable, so exists stays true.
        EXPECT_TRUE(this->files().exists(path));

        // A save over the stranger succeeds and reads back as a normal file.
        this->put("h.tsl", "score");
        EXPECT_EQ(this->text("h.tsl"), "score");
        EXPECT_TRUE(this->files().remove(path));
    }
}


// Bytes that tell their own place: any part read from the wrong offset differs.
std::string placedBytes(size_t size) {
    // i*7 alone would give offsets 0 and 256 the same byte; adding i/251 shifts each 251-byte run,
    // for example i=256 gives (1792+1)&0xFF=1 instead of 0.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

TYPED_TEST(FilesContract, AnOpenFileReadsAnyPartOfItAndNothingPastItsEnd) {
    // 204803 bytes, not a whole number of KiB, so the last bytes fall into a part-filled block.
    const std::string bytes = placedBytes(200 * 1024 + 3);
    this->put("song.mp3", bytes);
    // The limit equals the size exactly, which must still be allowed.
    OpenedFile opened = this->files().open(this->at("song.mp3"), bytes.size());
    ASSERT_EQ(opened.status, Status::Read) << opened.error;
    ASSERT_TRUE(opened.reader);
    EXPECT_THAT(opened.error, IsEmpty());
    FileReader& reader = *opened.reader;
    EXPECT_EQ(reader.size(), bytes.size());

    // A range fits when offset plus count is at most the size: zero bytes at the very end fit, one
    // byte past fails, and an offset of 2^62 must be refused like any other past the end.
    const struct {
        uint64_t offset;
        size_t count;
        bool fits;
    } cases[] = {
        {0, 12, true},
        {100000, 70000, true},
        {bytes.size() - 5, 5, true},
        {bytes.size(), 0, true},
        {0, bytes.size(), true},
        {bytes.size() - 5, 6, false},
        {bytes.size() + 1, 0, false},
        {uint64_t{1} << 62, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.count));
        // Filled with '?', so bytes that a read failed to write would show in the comparison.
        std::string out(c.count, '?');
        std::string error;
        EXPECT_EQ(reader.readAt(c.offset, out.data(), c.count, error), c.fits);
        if (c.fits) {
            EXPECT_EQ(out, bytes.substr(c.offset, c.count));
            EXPECT_THAT(error, IsEmpty());
        } else {
            // A refused read must name the file and kPastItsEnd; what out holds is not checked.
            EXPECT_THAT(error, AllOf(HasSubstr(this->at("song.mp3")), HasSubstr(kPastItsEnd)));
        }
    }
}

// A song plays on from the file it opened while the sound folder is replaced under it.
TYPED_TEST(FilesContract, AnOpenFileKeepsReadingWhatItOpenedWhenTheFileIsReplaced) {
    const std::string before = placedBytes(4096);
    this->put("song.mp3", before);
    OpenedFile opened = this->files().open(this->at("song.mp3"), before.size());
    ASSERT_EQ(opened.status, Status::Read) << opened.error;
    // Replaced while the reader is still open.
    this->put("song.mp3", "short");
    std::string out(before.size(), '?');
    std::string error;
    ASSERT_TRUE(opened.reader->readAt(0, out.data(), out.size(), error)) << error;
    EXPECT_EQ(out, before);
    EXPECT_EQ(this->text("song.mp3"), "short");
}

// The caller says how much it will read: a file a byte larger is refused, unread, like anything
// that is not a file at all; the same file opens for a caller that reads more.
TYPED_TEST(FilesContract, OnlyAFileNoLargerThanTheCallerReadsOpens) {
    // 1001 bytes, opened below with limits 1001, 1000 and 0 to test the boundary.
    this->put("sounds/large.wav", std::string(1001, 'x'));
    this->put("sounds/file", "in the way");
    // Empty, so that sounds/folder exists and so that a limit of 0 can still open a zero-byte
    // file.
    this->put("sounds/folder/inside.wav", "");
    this->world().put(Stranger::Fifo, this->at("sounds/fifo.wav"));
    this->world().put(Stranger::EndlessDevice, this->at("sounds/zero.wav"));
    // An empty reason matches any error text, since every string contains the empty string, so
    // those cases require only the path.
    const struct {
        const char* name;
        uint64_t largest;
        Status status;
        std::string reason;
    } cases[] = {
        {"sounds/large.wav", 1001, Status::Read, ""},
        {"sounds/large.wav", 1000, Status::Unreadable, largerThan(1000)},
        {"sounds/large.wav", 0, Status::Unreadable, largerThan(0)},
        {"sounds/folder/inside.wav", 0, Status::Read, ""},
        {"sounds/fifo.wav", 1 << 20, Status::Unreadable, kNotARegularFile},
        {"sounds/zero.wav", 1 << 20, Status::Unreadable, kNotARegularFile},
        {"sounds/folder", 1 << 20, Status::Unreadable, ""},
        {"sounds/file/below.wav", 1 << 20, Status::Unreadable, ""},
        {"sounds/missing.wav", 1 << 20, Status::Missing, ""},
        {"nowhere/missing.wav", 1 << 20, Status::Missing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " up to " + std::to_string(c.largest));
        const OpenedFile opened = this->files().open(this->at(c.name), c.largest);
        EXPECT_EQ(opened.status, c.status);
        // A reader is given exactly when the status is Read.
        EXPECT_EQ(opened.reader != nullptr, c.status == Status::Read);
        if (c.status == Status::Unreadable) {
            EXPECT_THAT(opened.error, AllOf(HasSubstr(this->at(c.name)), HasSubstr(c.reason)));
        } else {
            EXPECT_THAT(opened.error, IsEmpty());
        }
    }
}

}  // namespace
}  // namespace tinselor
