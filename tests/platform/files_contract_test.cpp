#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/linux/disk_files.h"
#include "platform/sim/memory_files.h"
#include "support/temp_dir.h"

namespace tinselor {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Status = FileContents::Status;

// What every Files must do, so that a game tested on the simulated files behaves the same on the
// disk. Each world gives the files and a folder to work in.
struct DiskWorld {
    testing::TempDir folder;
    DiskFiles files;
    std::string root() const { return folder.path().string(); }
};

struct MemoryWorld {
    sim::MemoryFiles files;
    std::string root() const { return "/home/player/.local/share/tinselor"; }
};

template <typename World>
class FilesContract : public ::testing::Test {
protected:
    std::string at(const std::string& name) const { return world_.root() + "/" + name; }
    Files& files() { return world_.files; }
    void put(const std::string& name, const std::string& contents) {
        std::string error;
        ASSERT_TRUE(files().writeAtomically(at(name), contents, error)) << error;
    }
    std::string text(const std::string& name) {
        const FileContents read = files().read(at(name));
        EXPECT_EQ(read.status, Status::Read) << name << ": " << read.error;
        return read.text;
    }

private:
    World world_;
};

using Worlds = ::testing::Types<DiskWorld, MemoryWorld>;
TYPED_TEST_SUITE(FilesContract, Worlds);

TYPED_TEST(FilesContract, ReadsBackEveryByteThatWasWritten) {
    const std::string cases[] = {
        "",
        "1234\r\n\"Alice\",500,#2024-01-02#\r\n",
        std::string("\x2A\x00\x00\x00", 4),
        std::string(200 * 1024, '\xFF') + '\n',
    };
    for (const std::string& contents : cases) {
        this->put("file", contents);
        EXPECT_EQ(this->text("file"), contents) << contents.size() << " bytes";
        EXPECT_TRUE(this->files().exists(this->at("file")));
    }
}

TYPED_TEST(FilesContract, AWriteReplacesTheWholeFileAndLeavesNothingBeside) {
    this->put("scores", "the old contents, longer than the new");
    this->put("scores", "new");
    EXPECT_EQ(this->text("scores"), "new");
    EXPECT_FALSE(this->files().exists(this->at("scores.tmp")));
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
    EXPECT_EQ(this->text("data"), "in the way");
}

TYPED_TEST(FilesContract, AFolderIsThereButCannotBeReadReplacedOrRemoved) {
    this->put("h.tsl/inside", "kept");
    EXPECT_TRUE(this->files().exists(this->at("h.tsl")));

    const FileContents read = this->files().read(this->at("h.tsl"));
    EXPECT_EQ(read.status, Status::Unreadable);
    EXPECT_THAT(read.error, HasSubstr(this->at("h.tsl")));

    std::string error;
    EXPECT_FALSE(this->files().writeAtomically(this->at("h.tsl"), "score", error));
    EXPECT_THAT(error, HasSubstr(this->at("h.tsl")));
    EXPECT_FALSE(this->files().remove(this->at("h.tsl")));
    EXPECT_EQ(this->text("h.tsl/inside"), "kept");
}

TYPED_TEST(FilesContract, RemoveLeavesNothingAndAMissingFileIsAlreadyRemoved) {
    this->put("h.tsl", "score");
    this->put("hs.tsl", "table");
    EXPECT_TRUE(this->files().remove(this->at("h.tsl")));
    EXPECT_FALSE(this->files().exists(this->at("h.tsl")));
    EXPECT_EQ(this->files().read(this->at("h.tsl")).status, Status::Missing);
    EXPECT_TRUE(this->files().remove(this->at("h.tsl")));
    EXPECT_TRUE(this->files().remove(this->at("never written")));
    EXPECT_EQ(this->text("hs.tsl"), "table") << "only the named file goes";
}

}  // namespace
}  // namespace tinselor
